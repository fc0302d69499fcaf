#pragma once

#include <string>

#include "engine/core/object.h"

/// Shows the mission banner while the local character stands in its trigger volume.
class MissionTrigger : public engine::Component {
public:
    std::string missionName;

    /// The zone no longer reacts.
    void MissionDone() { isMissionDone = true; }

private:
    void OnTriggerEnter(engine::Object& other) override;
    void OnTriggerExit(engine::Object& other) override;

    bool isTriggered = false;
    bool isMissionDone = false;
};
