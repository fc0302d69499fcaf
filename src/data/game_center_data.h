#pragma once

#include <string>
#include <utility>

/// The user who is signed in to the platform's account service.
struct LocalUser {
    std::string id;
    std::string userName;
};

/// How the platform account and the player's account are bound.
class GameCenterData {
public:
    explicit GameCenterData(LocalUser user) : gameCenterInfo(std::move(user)) {}

    bool IsBind() const { return bGameCenterBind; }
    void SetIsBind(bool value) { bGameCenterBind = value; }
    const LocalUser& Profile() const { return gameCenterInfo; }

    void SetData(bool bBind, std::string newCookie, std::string oldCookie);

    /// The login token that the server names as current.
    std::string curCookie;
    /// The login token of the player whom the platform account is already bound to.
    std::string OldBindCookie;

private:
    bool bGameCenterBind = false;
    LocalUser gameCenterInfo;
};
