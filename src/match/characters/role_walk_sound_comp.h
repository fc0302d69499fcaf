#pragma once

#include "engine/audio/audio_source.h"

class Pawn;

/// A character's footsteps, on a child object that also carries their audio source.
class RoleWalkSoundComp : public engine::Component {
public:
    void Init(Pawn& role);
    void StartWalkSound(float speed);
    void StopWalkSound();

private:
    engine::Ref<engine::AudioSource> walkSound;
    engine::Ref<Pawn> owner;
};
