/*
 * Builds the two message boxes from a shared frame with a title and a sunken text area, then adds
 * the buttons and hands all parts to the component that runs the box. The frame also carries
 * FitBoxToText, which enlarges the box for a long text.
 */
#include "content/messages/boxes.h"

#include "content/ui/widgets.h"
#include "services/msg_box.h"

namespace content {
namespace {

constexpr Vec2 kSmallestBox{720, 360};
/// Still on the screen while it pops.
constexpr Vec2 kLargestBox{1020, 600};
constexpr float kButtonGap = 32;

/// Enlarges a box until its text fits unshrunk, or the box is as large as it may be.
class FitBoxToText : public engine::Component {
public:
    explicit FitBoxToText(ui::Text& text) : text(text) {}

private:
    // The builders leave the text empty, so there is nothing to measure until Start.
    void Start() override {
        constexpr float kSteps = 6;
        // Each step adds 50 by 40: 720 by 360, then 770 by 400, up to 1020 by 600. Fits is asked
        // before each step, so a short text leaves the box as it is.
        for (int step = 1; step <= kSteps && !Fits(); ++step) {
            ui::RectOf(*this).SetSize(
                engine::Lerp(kSmallestBox, kLargestBox, static_cast<float>(step) / kSteps));
        }
    }

    bool Fits() const {
        const ui::TextLayout& layout = text->Layout(ui::RectOf(*text).Size());
        // The layout may shrink the letters to make room; a size below the one asked for counts as
        // not fitting.
        return !layout.cut && layout.size >= text->format.size;
    }

    engine::Ref<ui::Text> text;
};

struct BoxTexts {
    ui::Text& title;
    ui::Text& content;
};

BoxTexts BoxFrame(engine::Object& box) {
    MakePanel(box, Centered(kSmallestBox));
    const BoxTexts texts{
        Label(box, "Title", TopRow(22, 60, 40), "", {.size = 38, .color = theme::kGold, .bold = true}),
        Label(Panel(box, "Well", Inset(32, 92, 32, 140), Surface::Well), "Content", Inset(24, 12, 24, 12), "",
              {.size = 28, .wrap = true})};
    box.Add<FitBoxToText>(texts.content);
    return texts;
}

ui::Button& OkButton(engine::Object& box, float x) {
    return IconButton(box, "Ok", At(kBottom, {x, kButtonGap}, theme::kButtonSize),
                      {.icon = "check", .words = {"确定", "OK"}, .tone = Tone::Main, .key = Key::Enter});
}

}  // namespace

void BuildInfoBox(engine::Object& box) {
    const BoxTexts texts = BoxFrame(box);
    auto& info = box.Add<MsgBox>();
    info.titleTxt = texts.title;
    info.contentTxt = texts.content;
    info.btnOk = OkButton(box, 0);
    // Reads the button through the field, which must be set first.
    info.buttonTxt = CaptionOf(*info.btnOk);
}

void BuildOkCancelBox(engine::Object& box) {
    // Half a button and half a gap. With the centres this far left and right of the middle,
    // exactly kButtonGap remains between the buttons.
    constexpr float kApart = (theme::kButtonSize.x + kButtonGap) / 2;
    const BoxTexts texts = BoxFrame(box);
    auto& question = box.Add<MsgOkCancelBox>();
    question.titleLab = texts.title;
    question.content = texts.content;
    question.cancelBtn = IconButton(box, "Cancel", At(kBottom, {-kApart, kButtonGap}, theme::kButtonSize),
                                    {.icon = "close", .words = {"取消", "Cancel"}, .key = Key::Escape});
    question.btnOk = OkButton(box, kApart);
}

}  // namespace content
