/*
 * Tints a character's ring and model in its team's colour and shows the pointer for the local
 * player only. The character's Init must come before Start, which reads the team and the label.
 */
#include "match/characters/player_marks.h"

#include "data/global.h"
#include "match/characters/role.h"
#include "match/characters/role_top.h"

void PlayerMarks::Start() {
    const Role& role = Self().Require<Role>();
    ring->material.tint = Global::GetColor(role.Team());
    role.defaultMesh->Require<engine::MeshRenderer>().material.tint = ring->material.tint;
    if (engine::Object* pointer = role.GetRoleTopComp().Self().Find(kPointerName)) {
        pointer->SetActive(role.IsLocalRole());
    }
}
