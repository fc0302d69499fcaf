#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"

class GameScene;
class Pawn;

struct AudioWithDelay {
    engine::Ref<engine::AudioSource> ASource;
    /// Seconds.
    float DelayTime = 0;
};

/// Plays a particle system with its sounds, and then removes its object.
class ParticleEffect : public engine::Component {
public:
    /// Keeps the object after a play. One that loops is always kept.
    bool _dontDestroy = false;
    /// When empty, the audio source of the object itself is played.
    std::vector<AudioWithDelay> soundList;
    /// When not set, the first one on the object or below it.
    engine::Ref<engine::ParticleSystem> particle;

    /// Either may be null. Without a scene, particles have no ground to bounce off.
    ParticleEffect& Init(Pawn* opPawn, GameScene* gs);
    virtual void Play();
    void PlaySound();

protected:
    void CollideWithGround(engine::ParticleSystem& system) const;

    engine::Ref<GameScene> gameScene;
    engine::Ref<Pawn> owner;
};

/// Also gives the ground to a second particle system of its template.
class NeedPlaneEffect : public ParticleEffect {
public:
    engine::Ref<engine::ParticleSystem> effect;

    void Play() override;
};
