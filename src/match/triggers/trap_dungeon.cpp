#include "match/triggers/trap_dungeon.h"

#include "engine/audio/audio_source.h"

void TrapDungeon::Start() {
    ani = Self().Require<engine::Animator>();
    boxCollider->SetEnabled(false);
}

void TrapDungeon::DoTriggerEffect(int state) {
    if (state == curState) return;
    Trigger::DoTriggerEffect(state);
    ani->SetBool("IsOpen", curState == protoPB::ESOnTrigger);
    if (state == protoPB::ESOnTrigger) Self().Require<engine::AudioSource>().Play();
}
