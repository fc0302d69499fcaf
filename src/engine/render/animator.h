#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/clip.h"
#include "engine/render/model.h"

namespace engine {

/// Holds while a parameter has a value. A bool is 0 or 1.
struct AnimatorCondition {
    std::string parameter;
    int equals = 1;
};

struct AnimatorState {
    /// Also names the clip that the state plays on the object's model, if that has one.
    std::string name;
    /// The state applies while all of these hold.
    std::vector<AnimatorCondition> when;
    /// Seconds to a normalized time of 1. A clip keeps its own pace.
    float duration = 1;
    std::function<void(Object&)> onEnter;
    /// Each frame in the state, the first too. The normalized time goes on past 1.
    std::function<void(Object&, float normalizedTime)> onUpdate;
};

/// Each frame, is in the first of its states that applies. It needs no model: callbacks can move anything.
///
///     object.Add<Animator>().states = {{.name = "fall", .when = {{"IsDead"}}},
///                                      {.name = "walk", .when = {{"IsMove"}}},
///                                      {.name = "idle"}};
class Animator : public Component {
public:
    /// Set before the first frame.
    std::vector<AnimatorState> states;
    /// Seconds over which one state's clip gives way to the next one's.
    float blendTime = 0.12f;

    /// A parameter is 0, or false, until it is set. It keeps its value while the object is hidden.
    void SetBool(std::string_view parameter, bool value) { SetInteger(parameter, value ? 1 : 0); }
    bool GetBool(std::string_view parameter) const { return GetInteger(parameter) != 0; }
    void SetInteger(std::string_view parameter, int value);
    int GetInteger(std::string_view parameter) const;

    /// Empty until a state has applied.
    std::string_view StateName() const;

    /// Adds the present pose to `pose`, which has an entry for each part of `model`.
    void AddPose(const Model& model, std::span<PartPose> pose) const;

private:
    struct Playing {
        /// An index into `states`, or -1.
        int state = -1;
        float seconds = 0;
    };

    void Update() override;
    bool Applies(const AnimatorState& state) const;

    std::map<std::string, int, std::less<>> parameters;
    Playing current;
    Playing previous;
};

}  // namespace engine
