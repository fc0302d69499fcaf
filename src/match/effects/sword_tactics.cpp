/*
 * Lifts and turns the sword on a timer from Play, and then starts the effect and times the
 * object's removal.
 */
#include "match/effects/sword_tactics.h"

#include "engine/core/time.h"
#include "match/characters/pawn.h"

void SwordTactics::Play() {
    CollideWithGround(*effect);
    moveToHeight = owner ? owner->GetRoleSize().y * 3 : 0;
    old = sword->Rotation();
    target = engine::LookRotation(-sword->Forward());
    oldPos = sword->Position();
    targetPos = oldPos + engine::kUp * moveToHeight;
    RepeatTimer("StartAnime", 0, 0.05f, [this] { StartAnime(); });
    PlaySound();
}

void SwordTactics::StartAnime() {
    // Shares of the whole movement: a frame of 0.02 s adds 0.1 to the turn and 0.06 to the rise.
    rotaionPassTime += engine::DeltaTime() * rotationSpeed;
    sword->SetRotation(engine::Slerp(old, target, rotaionPassTime));
    moveUpPassTime += engine::DeltaTime() * moveUpSpeed;
    sword->SetPosition(engine::Slerp(oldPos, targetPos, moveUpPassTime));
    // The rise is slower, so it decides when the effect starts.
    if (rotaionPassTime < 1 || moveUpPassTime < 1) return;

    effect->Play();
    if (auto* sound = effect->Self().Get<engine::AudioSource>()) sound->Play();
    CancelTimer("StartAnime");
    Self().Destroy(effect->duration);
}
