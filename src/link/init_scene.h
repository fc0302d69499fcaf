#pragma once

#include "engine/core/object.h"

/// The start-up: loads the game's data, waits for the logo and the version check, and opens "Login" or
/// "Register".
class InitScene : public engine::Component {
public:
    void LogoAnimeDone() { bLogoAnimeDone = true; }

private:
    void Start() override;
    engine::Routine LeaveWhenReady();

    bool bLogoAnimeDone = false;
};

/// What the logo's animation state does besides moving the logo. The logo's parent carries the InitScene.
class LogoAnimeBehaviour {
public:
    static void OnStateEnter();
    void OnStateUpdate(const engine::Object& logo, float normalizedTime);

private:
    bool isAnimeDone = false;
};
