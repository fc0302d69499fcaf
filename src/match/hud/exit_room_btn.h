#pragma once

#include "engine/core/component.h"

/// Asks whether the player means it, then leaves the room for the lobby. Its object carries the Button.
class ExitRoomBtn : public engine::Component {
public:
    static void OnClickExit();
    static void RequestExitRoom();

private:
    void OnCreate() override;
};
