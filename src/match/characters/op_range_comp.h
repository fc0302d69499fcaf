#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/object.h"

class Role;

/// Senses what a character could operate. It sits with a box trigger volume on a child of the character.
class OpRangeComp : public engine::Component {
public:
    /// Makes the volume reach `length` world units straight ahead.
    void InitOpRangeComp(Role& newRole, float length);
    /// Each call gives the next object in range, in order of entry and round again. Null when there is none.
    engine::Object* GetNearestObj();

private:
    void OnTriggerEnter(engine::Object& other) override;
    void OnTriggerExit(engine::Object& other) override;

    engine::Ref<Role> role;
    float opDistance = 0;
    std::vector<engine::Ref<engine::Object>> targetsInCollider;
    std::size_t curInRangeIndex = 0;
};
