#pragma once

#include "match/characters/target.h"
#include "match/triggers/i_be_effect.h"

/// A switch in the floor, numbered by its object's name: "trigger-3". It notices characters, but only an
/// effect changes its state.
class Trigger : public Target, public IBeEffect {
public:
    /// Sinks by `offsetY` while the trigger is on.
    engine::Ref<engine::Object> moveableObj;
    float offsetY = 3;

    void DoTriggerEffect(const protoPB::EffectRes& res) override { DoTriggerEffect(res.state()); }
    /// `state` is an ETriggerState. The present state, or any other number, changes nothing.
    virtual void DoTriggerEffect(int state);

protected:
    /// A character stepped on (`triggerType` true) or off. The server is not told.
    virtual void RequestOnTrigger(bool /*triggerType*/, engine::Object& /*other*/) {}
    virtual void Triggered();
    virtual void UnTrigger();

    protoPB::ETriggerState curState = protoPB::ESExitTrigger;

private:
    void OnCreate() override { TargetInit(); }
    void OnTriggerEnter(engine::Object& other) override;
    void OnTriggerExit(engine::Object& other) override;
};

/// The kind that TriggerManager::EnableReadyTrigger() acts on.
class ReadyTrigger : public Trigger {
protected:
    void RequestOnTrigger(bool /*triggerType*/, engine::Object& /*other*/) override {}
};
