#pragma once

#include "engine/core/object.h"
#include "proto/protoPB.pb.h"

class Role;

/// A trap on the ground, with a box collider. The local character reports stepping on another player's.
class PropTrigger : public engine::Component {
public:
    int ID = 0;
    /// The prop that made the trap, which picks its effect.
    protoPB::EPropType Type = protoPB::PropNone;
    int Power = 0;
    /// The player who placed it.
    int OpRoleID = 0;

    void SetData(int opRoleId, int newId, protoPB::EPropType pType);
    /// The effect outlives the trap. A type without one plays nothing.
    void PlayEffect();

private:
    void Start() override;
    void OnTriggerEnter(engine::Object& other) override;
    void RequestOnPropTrigger(const Role& opRole) const;

    /// Of the trap's middle above the ground.
    float height = 0;
};
