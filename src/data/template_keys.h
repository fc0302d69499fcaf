#pragma once

#include "proto/protoPB.pb.h"

// The store files some templates under a value that one of their components holds. Those components live
// above the store, so it knows them only by these interfaces.

/// Implemented by the pickup component of a template under "Prefab/Ember/BuffProp/".
class BuffKey {
public:
    virtual protoPB::EBombBuff GetBuffType() const = 0;

protected:
    ~BuffKey() = default;
};

/// Implemented by the component of a template under "Prefab/Prop/PropInHand/".
class PropInHandKey {
public:
    virtual protoPB::EPropType GetPropType() const = 0;

protected:
    ~PropInHandKey() = default;
};
