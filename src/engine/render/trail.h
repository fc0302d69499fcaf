#pragma once

#include <deque>

#include "engine/math/color.h"
#include "engine/render/curve.h"
#include "engine/render/drawable.h"

namespace engine {

/// A fading ribbon that a blade leaves behind while it emits.
class Trail : public Drawable<Trail> {
public:
    /// Where the blade was.
    struct Sample {
        Vec3 base;
        Vec3 tip;
        /// Seconds.
        float age = 0;
        /// False for the first sample of a stroke.
        bool joined = false;
    };

    bool emit = true;
    /// The blade's ends, in the object's space.
    Vec3 base{0};
    Vec3 tip{0, 1, 0};
    /// Seconds until a piece of the ribbon is gone.
    float lifetime = 0.25f;
    /// From the blade to the ribbon's end.
    Curve<Color> color{kWhite, WithAlpha(kWhite, 0)};
    /// As for an Emitter.
    float additive = 0.5f;

    /// In the world, oldest first.
    const std::deque<Sample>& Samples() const { return samples; }

private:
    void OnHide() override;
    void LateUpdate() override;

    std::deque<Sample> samples;
    bool inStroke = false;
};

}  // namespace engine
