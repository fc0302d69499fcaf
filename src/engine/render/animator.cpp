/*
 * Picks one state per frame from integer parameters and mixes its clip into a model's pose.
 * Update() moves the clocks, switches state and runs the callbacks. AddPose() only reads the
 * result, so it shows what the latest Update() left.
 */
#include "engine/render/animator.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/render/model_data.h"

namespace engine {

void Animator::SetInteger(std::string_view parameter, int value) {
    parameters.insert_or_assign(std::string(parameter), value);
}

int Animator::GetInteger(std::string_view parameter) const {
    const auto found = parameters.find(parameter);
    return found == parameters.end() ? 0 : found->second;
}

std::string_view Animator::StateName() const {
    return current.state < 0 ? std::string_view() : states[current.state].name;
}

bool Animator::Applies(const AnimatorState& state) const {
    return std::all_of(state.when.begin(), state.when.end(), [this](const AnimatorCondition& condition) {
        return GetInteger(condition.parameter) == condition.equals;
    });
}

void Animator::Update() {
    current.seconds += DeltaTime();
    previous.seconds += DeltaTime();

    // List order is priority: the first match wins, and a state without conditions always matches.
    // When nothing matches, the current state plays on.
    const auto wanted =
        std::find_if(states.begin(), states.end(), [this](auto& state) { return Applies(state); });
    if (wanted != states.end() && wanted - states.begin() != current.state) {
        previous = std::exchange(current, {static_cast<int>(wanted - states.begin()), 0});
        if (wanted->onEnter) wanted->onEnter(Self());
    }
    if (current.state < 0) return;
    const AnimatorState& state = states[current.state];
    if (state.onUpdate) state.onUpdate(Self(), current.seconds / state.duration);
}

void Animator::AddPose(const Model& model, std::span<PartPose> pose) const {
    const auto add = [&](Playing playing, float weight) {
        if (playing.state < 0 || weight <= 0) return;
        for (const Clip& clip : model.clips) {
            if (clip.name == states[playing.state].name) clip.AddTo(pose, playing.seconds, weight);
        }
    };
    // The first state has nothing to fade from, so it gets full weight at once. A blendTime of 0
    // also stops short of the division. At 0.03 s of 0.12 the old state weighs 0.75 and the new
    // 0.25.
    const float blend = previous.state < 0 || current.seconds >= blendTime ? 1 : current.seconds / blendTime;
    add(previous, 1 - blend);
    add(current, blend);
}

}  // namespace engine
