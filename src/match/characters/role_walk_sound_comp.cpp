/*
 * Plays footsteps from the audio source that Init finds; without one, starting and stopping do
 * nothing.
 */
#include "match/characters/role_walk_sound_comp.h"

#include "engine/core/log.h"
#include "match/characters/pawn.h"

void RoleWalkSoundComp::Init(Pawn& role) {
    owner = role;
    Self().SetLocalPosition(engine::Vec3(0));
    walkSound = Self().Get<engine::AudioSource>();
    if (!walkSound || !walkSound->clip) engine::LogError("cant find role walksound or clip is null");
}

void RoleWalkSoundComp::StartWalkSound(float /*speed*/) {
    // A sound already playing runs on, so repeated calls do not restart it.
    if (Self().Active() && walkSound && !walkSound->IsPlaying()) walkSound->Play();
}

void RoleWalkSoundComp::StopWalkSound() {
    if (walkSound) walkSound->Stop();
}
