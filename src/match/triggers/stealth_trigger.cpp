/*
 * Passes 1 on entry and -1 on exit to the buff component of an object that has a Role, and ignores
 * other objects.
 */
#include "match/triggers/stealth_trigger.h"

#include "match/characters/role.h"
#include "match/skills/buffer_component.h"

void StealthTrigger::OnTriggerEnter(engine::Object& other) {
    if (Role* role = other.Get<Role>()) role->BufferComp().Stealth(1);
}

void StealthTrigger::OnTriggerExit(engine::Object& other) {
    if (Role* role = other.Get<Role>()) role->BufferComp().Stealth(-1);
}
