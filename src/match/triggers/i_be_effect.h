#pragma once

#include "proto/protoPB.pb.h"

/// A scene object that a trigger result from the server can act on.
class IBeEffect {
public:
    virtual void DoTriggerEffect(const protoPB::EffectRes& res) = 0;

protected:
    ~IBeEffect() = default;
};
