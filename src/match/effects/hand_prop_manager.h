#pragma once

#include "engine/core/template.h"

class Role;

/// What a character has in its hand.
class HandPropManager {
public:
    /// Logs that there is no hand yet: `weaponTransform` can only be set afterwards.
    explicit HandPropManager(Role& role);

    /// The hand. Without one, props are placed at the top level of the scene.
    engine::Ref<engine::Object> weaponTransform;
    /// Put in hand when the marked prop is destroyed.
    engine::Template nextHandPropPrefab;

    /// An earlier prop is left where it is.
    void CreateHandProp(const engine::Template& prefab);
    /// Marks the current prop for DestroySignHandProp().
    void SignDelCurHandProp();
    /// Acts only if the marked prop is still the current one.
    void DestroySignHandProp();

    bool HasHandProp() const { return static_cast<bool>(currentHandProp); }
    engine::Object* GetCurrentHandProp() const { return currentHandProp.Get(); }

    /// These two have no effect.
    void SetHandProp(const engine::Template& /*prefab*/) {}
    void ClearCurrentHandProp() {}

private:
    engine::Ref<engine::Object> currentHandProp;
    engine::Ref<engine::Object> signDeleteProp;
    engine::Ref<Role> owner;
};
