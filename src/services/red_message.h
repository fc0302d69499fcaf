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
};

/// Stacks the red notices, each in a band of the screen, the newest lowest.
class RedMessageComp {
public:
    explicit RedMessageComp(engine::Object& root);

    void Show(std::string content);
    void MoveAllUp();

private:
    engine::Template TextPrefab;
    engine::Ref<engine::Object> tranRoot;
    std::vector<engine::Ref<engine::ui::Rect>> redTextList;
};
