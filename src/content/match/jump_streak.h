#pragma once

#include <optional>

#include "engine/core/object.h"
#include "engine/math/color.h"

namespace content {

/// Marks the path and the landing whenever its character jumps. A skill's lead-in stays behind and is for
/// the user alone, so without this the others would see the character just pop up.
class JumpStreak : public engine::Component {
public:
    explicit JumpStreak(engine::Color color) : color(color) {}

private:
    /// Coming back to life somewhere else is no jump.
    void OnHide() override { lastPosition.reset(); }
    void LateUpdate() override;

    engine::Color color;
    std::optional<engine::Vec3> lastPosition;
};

}  // namespace content
