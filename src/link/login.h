#pragma once

#include "engine/core/component.h"
#include "link/command_handlers.h"

/// Logs in with the stored token, and opens "Lobby", or "Register" when the server does not know the token.
class Login : public engine::Component {
public:
    static void LoginRequest();
    static void LoginFailed();
    /// The place for signing in to a platform's account service. There is none here.
    void GameCenterAuth() {}

private:
    void Start() override;
    void OnLogin(const protoPB::LoginResponse& reply);

    CommandHandlers handlers;
};
