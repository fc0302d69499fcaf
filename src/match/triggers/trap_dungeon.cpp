/*
 * Plays the trapdoor's animation, and its sound on opening, then leaves the state and the movement
 * to Trigger.
 */
#include "match/triggers/trap_dungeon.h"

#include "engine/audio/audio_source.h"

void TrapDungeon::Start() {
    ani = Self().Require<engine::Animator>();
    boxCollider->SetEnabled(false);
}

void TrapDungeon::DoTriggerEffect(int state) {
    // A repeated state must stop here, or the sound would play again and the object would move
    // twice.
    if (state == curState) return;
    if (state == protoPB::ESOnTrigger) {
        ani->SetBool("IsOpen", true);
        Self().Require<engine::AudioSource>().Play();
        Triggered();
    } else if (state == protoPB::ESExitTrigger) {
        ani->SetBool("IsOpen", false);
        UnTrigger();
    }
}
