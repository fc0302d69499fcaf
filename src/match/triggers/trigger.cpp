/*
 * Reports characters that enter or leave through RequestOnTrigger, and moves the object only when
 * DoTriggerEffect receives a new state.
 */
#include "match/triggers/trigger.h"

#include "engine/core/log.h"
#include "match/scene/tag.h"

void Trigger::DoTriggerEffect(int state) {
    if (state == curState) return;
    if (state == protoPB::ESOnTrigger) Triggered();
    if (state == protoPB::ESExitTrigger) UnTrigger();
}

void Trigger::Triggered() {
    curState = protoPB::ESOnTrigger;
    // The move is relative: with an offsetY of 0.2, a height of 1 becomes 0.8, and UnTrigger adds
    // the 0.2 back. Two calls in a row would lower it twice, hence the check in DoTriggerEffect.
    moveableObj->SetPosition(moveableObj->Position() - engine::kUp * offsetY);
}

void Trigger::UnTrigger() {
    curState = protoPB::ESExitTrigger;
    moveableObj->SetPosition(moveableObj->Position() + engine::kUp * offsetY);
}

void Trigger::OnTriggerEnter(engine::Object& other) {
    if (other.tag == Tag::Role && curState != protoPB::ESOnTrigger) RequestOnTrigger(true, other);
}

// Unlike an entry, an exit is reported whatever curState is.
void Trigger::OnTriggerExit(engine::Object& other) {
    if (other.tag != Tag::Role) return;
    engine::LogInfo("{} left {}", other.name, Self().name);
    RequestOnTrigger(false, other);
}
