#pragma once

#include <cstdint>

#include "engine/render/animator.h"
#include "proto/protoPB.pb.h"

class Role;

/// Values from 10 up are operation states.
enum class ERoleAnimeState : std::int32_t { Idle = 1, Move = 2, Dead = 90 };

/// The animator parameters of a character's model.
class RoleState {
public:
    static constexpr const char* kIsMove = "IsMove";
    static constexpr const char* kIsDead = "IsDead";
    static constexpr const char* kOpState = "OpState";

    RoleState(Role& r, engine::Animator& ani);

    /// Both always return true.
    bool SetState(ERoleAnimeState state);
    bool SetMoveState(ERoleAnimeState state);
    /// The animator's operation state, which walking does not change.
    ERoleAnimeState CurState() const;
    void ForceIdle();
    void SetIdleDone() {}

    void Move() { SetWalking(true); }
    void StopMove() { SetWalking(false); }

    void DeadAnime() { animator->SetBool(kIsDead, true); }
    void ReliveAnime() { animator->SetBool(kIsDead, false); }
    bool IsDead() const { return animator->GetBool(kIsDead); }

    /// The number of decimal digits after the first.
    static int GetStateLevel(ERoleAnimeState state);

private:
    void SetOpState(ERoleAnimeState state);
    void SetWalking(bool walking);

    ERoleAnimeState curState = ERoleAnimeState::Idle;
    engine::Ref<engine::Animator> animator;
    engine::Ref<Role> owner;
    bool bMove = false;
};

/// A character's life state. Dead begins when a blast traps it.
class RoleActiveState {
public:
    void SetState(protoPB::ERoleActive st) { state = st; }
    protoPB::ERoleActive GetState() const { return state; }

private:
    protoPB::ERoleActive state = protoPB::Normal;
};
