/*
 * Finds triggers and prop traps by id; only traps can be taken out again.
 */
#include "match/triggers/trigger_manager.h"

#include "data/lookup.h"

Trigger* TriggerManager::GetTrigger(int id) const {
    return EntryOrEmpty(triggerDict, id).Get();
}

// Ready triggers share `triggerDict` with the other kinds, so the cast to ReadyTrigger picks them
// out.
void TriggerManager::EnableReadyTrigger(bool /*b*/) {
    for (const auto& [id, trigger] : triggerDict) {
        if (dynamic_cast<ReadyTrigger*>(trigger.Get())) trigger->Self().SetActive(false);
    }
}

PropTrigger* TriggerManager::GetPropTrigger(int id) const {
    return EntryOrEmpty(propTriggerDict, id).Get();
}

void TriggerManager::RemovePropTrigger(int id) {
    if (PropTrigger* trap = GetPropTrigger(id)) trap->Self().Destroy();
    propTriggerDict.erase(id);
}
