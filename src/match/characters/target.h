#pragma once

#include "engine/core/object.h"
#include "match/scene/numbered_name.h"
#include "proto/protoPB.pb.h"

/// A match object that can be named by a number, aimed at or operated.
class Target : public engine::Component {
public:
    int TargetID = 0;
    protoPB::ETargetType TargetType = protoPB::TargetNone;

    /// Takes TargetID from the object's name, if that holds a number.
    void TargetInit() { TargetID = NumberInName(Self().name).value_or(TargetID); }

    bool IsTarget() const { return isTarget; }
    void BecomeTarget() { isBeTarget = true; }
    void CancelTarget() { isBeTarget = false; }
    bool IsBeTarget() const { return isBeTarget; }

    bool IsCanOperate() const {
        return TargetType == protoPB::Prop || TargetType == protoPB::TriggerOp ||
               TargetType == protoPB::TargetMaterial;
    }

protected:
    bool isTarget = false;

private:
    bool isBeTarget = false;
};
