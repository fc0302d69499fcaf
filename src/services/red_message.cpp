/*
 * Shows short red notices in a rising stack. Each new one first pushes the others up a band, then
 * takes the lowest place. A notice fades and destroys itself without telling the stack, which
 * drops the empty reference at the next push.
 */
#include "services/red_message.h"

#include "engine/core/time.h"

namespace {

constexpr float kStandSeconds = 1;

}  // namespace

void RedText::Show(std::string content) {
    contentTxt = Self().Require<engine::ui::Text>();
    contentTxt->text = std::move(content);
    curColor = contentTxt->color;
    StartRoutine(Fade());
}

engine::Routine RedText::Fade() {
    co_await engine::Seconds{kStandSeconds};

    const float speed = curColor.w * engine::DeltaTime() / showTime;
    while ((curColor.w -= speed) > 0) {
        contentTxt->color = curColor;
        co_await engine::NextFrame{};
    }
    Self().Destroy();
}

RedMessageComp::RedMessageComp(engine::Object& root)
    : TextPrefab(engine::LoadTemplate("Prefab/UI/RedMsgText")), tranRoot(root) {}

void RedMessageComp::Show(std::string content) {
    // Comes before the new notice joins the list, or that one would be lifted too.
    MoveAllUp();
    engine::Object& notice = TextPrefab.Instantiate(*tranRoot);
    auto& rect = notice.Require<engine::ui::Rect>();
    // Covers 7/11 to 8/11 of the height. After four more notices it starts at 11/11, above the
    // screen.
    static_cast<engine::ui::Anchoring&>(rect) = {.anchorMin = bottom, .anchorMax = top};
    notice.Require<RedText>().Show(std::move(content));
    redTextList.emplace_back(rect);
}

void RedMessageComp::MoveAllUp() {
    // The loop dereferences every entry, so those of destroyed notices must go first.
    std::erase(redTextList, nullptr);
    for (const auto& rect : redTextList) {
        rect->anchorMin.y += partOfHeight;
        rect->anchorMax.y += partOfHeight;
    }
}
