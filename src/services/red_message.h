#pragma once

#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/ui/text.h"

/// One red notice: it stands for a second, fades and is gone. Its object has a Rect and a Text.
class RedText : public engine::Component {
public:
    void Show(std::string content);

private:
    /// Seconds that the fade takes.
    static constexpr float showTime = 3;

    engine::Routine Fade();

    engine::Ref<engine::ui::Text> contentTxt;
    engine::Color curColor{};
};

/// Stacks the red notices, each in a band of the screen, the newest lowest.
class RedMessageComp {
public:
    explicit RedMessageComp(engine::Object& root);

    void Show(std::string content);
    void MoveAllUp();

private:
    // Shares of the screen's height, not pixels, so that notices keep their place when the window changes
    // shape.
    static constexpr float partOfHeight = 1.0f / 11;
    /// The corners of a new notice: one band high, with its middle two bands above that of the screen.
    static constexpr engine::Vec2 bottom{0, 7 * partOfHeight};
    static constexpr engine::Vec2 top{1, 8 * partOfHeight};

    engine::Template TextPrefab;
    engine::Ref<engine::Object> tranRoot;
    std::vector<engine::Ref<engine::ui::Rect>> redTextList;
};
