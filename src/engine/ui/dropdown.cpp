#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/scroll_view.h"

namespace engine::ui {
namespace {

/// Between the list and its box or the screen's edge, in reference pixels.
constexpr float kGap = 6;

/// Covers the screen behind the open list. A press beside the list, or Escape, closes it.
class Dismisser final : public ModalMask {
public:
    explicit Dismisser(std::function<void()> close) : close(std::move(close)) { keys = {Key::Escape}; }

private:
    void OnClick() override { close(); }
    void OnKey(const KeyEvent& event) override {
        if (event.down) close();
    }

    std::function<void()> close;
};

int SortingOrderAt(const Object* object) {
    while (object && !object->Get<Canvas>()) object = object->Parent();
    return object ? object->Get<Canvas>()->sortingOrder : 0;
}

/// Below `box`, unless it does not fit there and there is more room above.
Anchoring ListPlace(const Box& box, float wantedHeight) {
    const float below = box.min.y - 2 * kGap;
    const float above = ScreenSize().y - box.max.y - 2 * kGap;
    const bool downward = wantedHeight <= below || below >= above;
    const float height = std::min(wantedHeight, downward ? below : above);
    const float bottom = downward ? box.min.y - kGap - height : box.max.y + kGap;
    return {
        .anchorMax = Vec2(0), .offsetMin = {box.min.x, bottom}, .offsetMax = {box.max.x, bottom + height}};
}

}  // namespace

void Dropdown::AddOption(std::string label) {
    options.push_back(std::move(label));
    ShowCaption();
}

void Dropdown::ClearOptions() {
    Close();
    options.clear();
    value = 0;
    ShowCaption();
}

void Dropdown::SetValue(int index) {
    index = std::max(0, std::min(index, static_cast<int>(options.size()) - 1));
    if (std::exchange(value, index) == index) return;
    ShowCaption();
    onValueChanged.Invoke();
}

std::string Dropdown::Caption() const {
    return options.empty() ? std::string() : options[static_cast<std::size_t>(value)];
}

void Dropdown::ShowCaption() {
    if (caption) caption->text = Caption();
}

void Dropdown::OnClick() {
    Button::OnClick();
    if (popup || options.empty()) return;

    // Built hidden, so that the lines have their labels when their callbacks run.
    popup = Self().AddChild("Popup");
    popup->SetActive(false);
    // Over its own canvas, and still beneath a higher one that interrupts it.
    popup->Add<Canvas>(SortingOrderAt(&Self()) + 1);
    popup->AddChild("Dismisser").Add<Dismisser>([this] { Close(); });

    Object& list = listTemplate.Instantiate(*popup);
    const Rect& content = *Ref(list.GetInChildren<ScrollView>())->content;
    const int count = static_cast<int>(options.size());
    for (int index = 0; index < count; ++index) AddLine(content.Self(), index);

    auto& grid = content.Self().Require<GridLayout>();
    auto& listRect = list.Require<Rect>();
    const float rim = listRect.Height() - FrameOf(*content.Self().Parent()).size.y + 2 * grid.padding;
    const float lines = static_cast<float>(count) * (grid.cellSize.y + grid.spacing.y) - grid.spacing.y;
    static_cast<Anchoring&>(listRect) = ListPlace(FrameOf(Self()).onScreen, rim + lines);
    grid.cellSize.x = content.Width();
    popup->SetActive(true);
}

void Dropdown::AddLine(Object& parent, int index) {
    Object& line = optionTemplate.Instantiate(parent);
    line.name = "Option" + std::to_string(index);
    if (Text* label = line.GetInChildren<Text>()) label->text = options[static_cast<std::size_t>(index)];
    line.Require<Button>().onClick.Add([this, index] {
        Close();
        SetValue(index);
    });
}

void Dropdown::Close() {
    if (!popup) return;
    popup->SetActive(false);
    std::exchange(popup, nullptr)->Destroy();
}

}  // namespace engine::ui
