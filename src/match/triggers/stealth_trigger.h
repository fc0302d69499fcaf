#pragma once

#include "engine/core/object.h"

/// Tells the buff component of any character that enters or leaves its trigger volume.
class StealthTrigger : public engine::Component {
private:
    void OnTriggerEnter(engine::Object& other) override;
    void OnTriggerExit(engine::Object& other) override;
};
