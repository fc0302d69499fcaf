#include "services/red_message.h"

#include "engine/core/time.h"

namespace {

constexpr float kStandSeconds = 1;

// Bands are anchors, not pixels, so that notices keep their place when the window changes shape.
constexpr float kBand = 1.0f / 11;
/// The middle of a new notice is two bands above that of the screen.
constexpr engine::ui::Anchoring kFirstBand{.anchorMin = {0, 7 * kBand}, .anchorMax = {1, 8 * kBand}};

}  // namespace

void RedText::Show(std::string content) {
    contentTxt = Self().Require<engine::ui::Text>();
    contentTxt->text = std::move(content);
    StartRoutine(Fade());
}

engine::Routine RedText::Fade() {
    engine::Color curColor = contentTxt->color;
    const float alphaPerSecond = curColor.w / showTime;
    co_await engine::Seconds{kStandSeconds};

    while ((curColor.w -= alphaPerSecond * engine::DeltaTime()) > 0) {
        contentTxt->color = curColor;
        co_await engine::NextFrame{};
    }
    Self().Destroy();
}

RedMessageComp::RedMessageComp(engine::Object& root)
    : TextPrefab(engine::LoadTemplate("Prefab/UI/RedMsgText")), tranRoot(root) {}

void RedMessageComp::Show(std::string content) {
    MoveAllUp();
    engine::Object& notice = TextPrefab.Instantiate(*tranRoot);
    auto& rect = notice.Require<engine::ui::Rect>();
    static_cast<engine::ui::Anchoring&>(rect) = kFirstBand;
    notice.Require<RedText>().Show(std::move(content));
    redTextList.emplace_back(rect);
}

void RedMessageComp::MoveAllUp() {
    std::erase(redTextList, nullptr);
    for (const auto& rect : redTextList) {
        rect->anchorMin.y += kBand;
        rect->anchorMax.y += kBand;
    }
}
