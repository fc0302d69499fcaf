/*
 * Opens the mission banner when the local character enters and closes it when that character
 * leaves, until the mission is done. Objects without a Role and other players' characters are
 * ignored.
 */
#include "match/triggers/mission_trigger.h"

#include "match/characters/role.h"
#include "services/msg_box_manager.h"

namespace {

bool IsLocalCharacter(const engine::Object& object) {
    const Role* role = object.Get<Role>();
    return role && role->IsLocalRole();
}

}  // namespace

void MissionTrigger::OnTriggerEnter(engine::Object& other) {
    // isTriggered keeps a second entry from showing the banner again before an exit.
    if (isMissionDone || isTriggered || !IsLocalCharacter(other)) return;
    isTriggered = true;
    MsgBoxManager::Instance()->ShowMission(0);
}

void MissionTrigger::OnTriggerExit(engine::Object& other) {
    if (isMissionDone || !isTriggered || !IsLocalCharacter(other)) return;
    isTriggered = false;
    MsgBoxManager::Instance()->CloseMission();
}
