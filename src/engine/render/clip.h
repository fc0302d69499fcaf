#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

/// How far one part of a model is from rest, about its pivot. All zero is rest.
struct PartPose {
    Vec3 move{0};
    /// Degrees, as for Euler().
    Vec3 turn{0};
    /// Added to a scale of 1.
    Vec3 grow{0};
};

/// A motion of a model's parts.
struct Clip {
    /// Drives some axes of one quantity of one part.
    struct Track {
        enum class Form { Wave, Keys, Ramp };

        int part = 0;
        Vec3 PartPose::*quantity = &PartPose::move;
        Vec3 axes{0};
        Form form = Form::Keys;
        /// A wave's amplitude, a ramp's end, or evenly spaced keys.
        std::vector<float> values;
        /// How often the track plays in one play of the clip, and how far into it it starts (0..1).
        float repeat = 1;
        float phase = 0;
    };

    std::string name;
    /// Seconds.
    float duration = 1;
    /// Otherwise the clip holds its last pose.
    bool loop = false;
    std::vector<Track> tracks;

    /// Adds the clip's pose after `seconds`, times `weight`, to `pose`, which has an entry for each part.
    void AddTo(std::span<PartPose> pose, float seconds, float weight) const;
};

}  // namespace engine
