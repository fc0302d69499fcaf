/*
 * Play looks up the particle system if needed, gives it a ground, starts it and its sounds, and
 * times the object's removal by the system's duration.
 */
#include "match/effects/particle_effect.h"

#include "match/characters/pawn.h"
#include "match/scene/game_scene.h"

ParticleEffect& ParticleEffect::Init(Pawn* opPawn, GameScene* gs) {
    owner = opPawn;
    gameScene = gs;
    return *this;
}

void ParticleEffect::Play() {
    if (!particle) particle = Self().GetInChildren<engine::ParticleSystem>();
    if (particle) {
        // A plane that is already set is kept.
        if (particle->collides && !particle->collisionPlane) CollideWithGround(*particle);
        particle->Play();
    }
    PlaySound();
    // Without a particle system no removal is scheduled.
    if (particle && !particle->loop && !_dontDestroy) Self().Destroy(particle->duration);
}

void ParticleEffect::PlaySound() {
    for (const AudioWithDelay& sound : soundList) sound.ASource->PlayDelayed(sound.DelayTime);
    if (!soundList.empty()) return;
    if (auto* own = Self().Get<engine::AudioSource>()) own->Play();
}

void ParticleEffect::CollideWithGround(engine::ParticleSystem& system) const {
    if (gameScene) system.collisionPlane = gameScene->MainPlane;
}

void NeedPlaneEffect::Play() {
    // The ground is set before anything plays.
    CollideWithGround(*effect);
    ParticleEffect::Play();
}
