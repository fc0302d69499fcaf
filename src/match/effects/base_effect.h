#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "proto/protoPB.pb.h"

struct EffectState {
    int MyState = 0;
    int OtherObjState = 0;
};

/// Records which state of its object goes with which state of another. It has no behaviour.
class BaseEffect : public engine::Component {
public:
    engine::Ref<engine::Object> TargetObj;
    protoPB::ETargetType TargetType = protoPB::TargetNone;
    std::string EffectField;
    std::vector<EffectState> EffectStateList;
};
