/*
 * Feeds two separate animator parameters, a walking flag and an operation-state number, and
 * SetState picks between them by the size of the state's value.
 */
#include "match/characters/role_state.h"

#include "match/characters/role.h"

RoleState::RoleState(Role& r, engine::Animator& ani) : animator(ani), owner(r) {}

bool RoleState::SetState(ERoleAnimeState state) {
    if (GetStateLevel(state) == 0) return SetMoveState(state);
    SetOpState(state);
    return true;
}

bool RoleState::SetMoveState(ERoleAnimeState state) {
    if (state == ERoleAnimeState::Idle) StopMove();
    if (state == ERoleAnimeState::Move) Move();
    return true;
}

ERoleAnimeState RoleState::CurState() const {
    return static_cast<ERoleAnimeState>(animator->GetInteger(kOpState));
}

// SetState(Idle) would only stop the walking; this also resets an operation state.
void RoleState::ForceIdle() {
    SetOpState(ERoleAnimeState::Idle);
    StopMove();
}

int RoleState::GetStateLevel(ERoleAnimeState state) {
    int level = 0;
    // Dead, 90, divides once to 9 and gives level 1; Idle and Move give 0.
    for (auto value = static_cast<int>(state); value >= 10; value /= 10) ++level;
    return level;
}

void RoleState::SetOpState(ERoleAnimeState state) {
    curState = state;
    animator->SetInteger(kOpState, static_cast<int>(curState));
}

void RoleState::SetWalking(bool walking) {
    bMove = walking;
    animator->SetBool(kIsMove, bMove);
}
