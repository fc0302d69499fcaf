#include "engine/render/clip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

/// Eases from key to key.
float KeysAt(std::span<const float> keys, float t) {
    const float place = t * static_cast<float>(keys.size() - 1);
    const auto key = static_cast<std::size_t>(place);
    return Lerp(keys[key], keys[std::min(key + 1, keys.size() - 1)],
                glm::smoothstep(0.f, 1.f, glm::fract(place)));
}

float ValueAt(const Clip::Track& track, float clipTime) {
    const float plays = clipTime * track.repeat + track.phase;
    // The very end of a play counts as its end, not as the start of the next.
    const float t = plays == 0 ? 0 : plays - std::ceil(plays) + 1;
    switch (track.form) {
        case Clip::Track::Form::Wave: return track.values[0] * std::sin(t * 2 * std::numbers::pi_v<float>);
        case Clip::Track::Form::Ramp: return track.values[0] * t;
        case Clip::Track::Form::Keys: return KeysAt(track.values, t);
    }
    return 0;
}

}  // namespace

void Clip::AddTo(std::span<PartPose> pose, float seconds, float weight) const {
    const float clipTime = loop ? glm::fract(seconds / duration) : Clamp01(seconds / duration);
    for (const Track& track : tracks) {
        pose[track.part].*track.quantity += track.axes * (ValueAt(track, clipTime) * weight);
    }
}

}  // namespace engine
