#pragma once

#include "engine/core/component.h"

/// Marks an object as the look of a state. It has no behaviour.
class StateEffect : public engine::Component {};

/// A number that goes with a prop's effect.
class PropEffect {
public:
    int MyProperty() const { return myProperty; }
    void SetMyProperty(int value) { myProperty = value; }

private:
    int myProperty = 0;
};
