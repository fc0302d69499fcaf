/*
 * Adds a prop's start value to the pawn's speed or health, and its end value when the buff is
 * over. SetBuffer and BufferDone look the prop up in the table, and both go through
 * DoBufferEffect. An effectField of RfNone means that there is no effect to end.
 */
#include "match/skills/buffer_component.h"

#include "data/global.h"
#include "match/characters/move_component.h"
#include "match/characters/pawn.h"

void BufferComponent::SetBuffer(protoPB::EPropType pType) {
    const protoPB::SkillJsonStruct* row = Global::Instance().PropCfg.GetPropItem(pType);
    if (!row) return;
    // The old end value goes on before the new start value. With 2 and -2 for both buffs, the
    // speed goes +2, then -2 and +2, and so stays at +2 instead of reaching +4. The row is looked
    // up first, so an unknown type leaves the current buff running.
    if (curBufferSkill) BufferDone(curBufferSkill->proptype());
    DoBufferEffect(*row, row->effectparamvalue());
    SetCurBuffer(*row);
}

void BufferComponent::BufferDone(protoPB::EPropType pType) {
    if (effectField == protoPB::RfNone) return;
    const protoPB::SkillJsonStruct* row = Global::Instance().PropCfg.GetPropItem(pType);
    if (!row || row->proptype() != pType) return;
    DoBufferEffect(*row, row->durendeffectparamvalue());
    ResetCurBuffer();
}

void BufferComponent::SetCurBuffer(const protoPB::SkillJsonStruct& row) {
    curBufferSkill = row;
    effectField = PropConfig::GetBufferRoleField(row.effectparam());
}

void BufferComponent::ResetCurBuffer() {
    effectField = protoPB::RfNone;
    curBufferSkill.reset();
}

// Fields other than speed and blood change nothing.
void BufferComponent::DoBufferEffect(const protoPB::SkillJsonStruct& row, int value) {
    const protoPB::ERoleField field = PropConfig::GetBufferRoleField(row.effectparam());
    if (field == protoPB::RfSpeed)
        ownerRole.Self().Require<MoveComponent>().AddSpeed(static_cast<float>(value));
    if (field == protoPB::RfBlood) ownerRole.Heal(value);
}
