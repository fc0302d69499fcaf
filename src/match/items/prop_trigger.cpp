/*
 * Lets a trap report to the server that the local character has stepped on it, and shows its
 * effect. SetData gives the trap its number, type and owner, which the later steps rely on. The
 * touch itself changes nothing here: it just sends a message.
 */
#include "match/items/prop_trigger.h"

#include "data/global.h"
#include "engine/physics/collider.h"
#include "link/send.h"
#include "match/characters/role.h"
#include "match/effects/particle_effect.h"

void PropTrigger::SetData(int opRoleId, int newId, protoPB::EPropType pType) {
    OpRoleID = opRoleId;
    ID = newId;
    Type = pType;
}

void PropTrigger::PlayEffect() {
    const engine::Template prefab = Global::Instance().GetPropEffectPrefab(Type);
    if (!prefab) return;
    // Made under the trap's parent, not the trap, so destroying the trap leaves it playing.
    engine::Object& effect = prefab.Instantiate(*Self().Parent());
    effect.SetPosition({Self().Position().x, height, Self().Position().z});
    effect.Require<ParticleEffect>().Play();
}

void PropTrigger::Start() {
    height = Self().Require<engine::BoxCollider>().WorldBounds().Size().y / 2;
}

void PropTrigger::OnTriggerEnter(engine::Object& other) {
    const Role* role = other.Get<Role>();
    // The owner does not set off their own trap, and another player's character is not reported
    // from here.
    if (role && role->IsLocalRole() && role->idInRoom != OpRoleID) RequestOnPropTrigger(*role);
}

void PropTrigger::RequestOnPropTrigger(const Role& opRole) const {
    protoPB::OpPropTrigger step;
    step.set_proptriggerid(ID);
    step.set_roleid(opRole.idInRoom);
    step.set_x(opRole.Self().Position().x);
    // The message is flat: its y carries the world's z.
    step.set_y(opRole.Self().Position().z);
    SendOperation(protoPB::OnPropTrigger, step);
}
