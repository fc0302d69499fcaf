#pragma once

#include <map>
#include <utility>

#include "match/items/prop_trigger.h"
#include "match/triggers/trigger.h"

/// The triggers and the prop traps of a match, by id. An unknown id gives null, or is ignored.
class TriggerManager {
public:
    using Triggers = std::map<int, engine::Ref<Trigger>>;

    explicit TriggerManager(Triggers triggerDic) : triggerDict(std::move(triggerDic)) {}

    Trigger* GetTrigger(int id) const;
    /// Hides every ready trigger, whatever `b` is.
    void EnableReadyTrigger(bool b);

    /// An id that is taken keeps its first trap.
    void AddPropTrigger(PropTrigger& pTrg) { propTriggerDict.emplace(pTrg.ID, pTrg); }
    PropTrigger* GetPropTrigger(int id) const;
    /// Destroys the trap.
    void RemovePropTrigger(int id);

private:
    Triggers triggerDict;
    std::map<int, engine::Ref<PropTrigger>> propTriggerDict;
};
