#include "content/match/jump_streak.h"

#include <utility>

#include "content/match/emitters.h"
#include "engine/core/template.h"

namespace content {
namespace {

/// In cells: more than anyone walks in the longest frame.
constexpr float kShortestJump = 0.9f;
constexpr float kSeconds = 0.9f;

/// Glints along the `length` cells behind the effect's object, above the walls.
engine::Emitter Path(engine::Color color, float length) {
    engine::Emitter glints = Twinkles(color, 6 + static_cast<int>(5 * length));
    glints.offset = {0, 0.8f, -length / 2};
    glints.box = {0.15f, 0.1f, length / 2};
    glints.size = {0.35f, 0.6f};
    glints.sizeOverLife = {1, 0.7f, 0.9f, 0};
    glints.color = {color};
    glints.additive = 0;
    return glints;
}

}  // namespace

void JumpStreak::LateUpdate() {
    const engine::Vec3 here = Self().Position();
    const engine::Vec3 jump = here - std::exchange(lastPosition, here).value_or(here);
    if (glm::length(jump) < kShortestJump) return;

    const engine::Template streak("JumpStreak", [&](engine::Object& object) {
        AddParticles(object, kSeconds,
                     {Shockwave(color, 2.2f), Dust(color, 8), Path(color, glm::length(jump))});
    });
    streak.Instantiate(here, engine::LookRotation(jump)).Destroy(kSeconds);
}

}  // namespace content
