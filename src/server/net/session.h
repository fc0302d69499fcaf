#pragma once

#include <optional>
#include <string_view>

#include "server/net/game.h"

namespace server {

/// A client pings every second; one that sends no frame for this long is gone.
constexpr Time kSilenceLimit = 60s;

/// One client's conversation with the server, from raw bytes on. It needs no socket, only a Link.
class Session {
public:
    /// Both outlive the session.
    Session(Game& game, Link& link) : game(game), link(link), heardAt(game.now) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    /// Takes the stream's next bytes, whatever they are, and acts on each frame that they complete.
    void Receive(std::string_view bytes);
    void CloseIfSilent();

private:
    /// A body that does not decode costs only its own frame.
    void HandleOrSkip(const Frame& frame);
    void Handle(const Frame& frame);
    void HandleLoggedIn(const Player& self, const Frame& frame);

    void CheckVersion(const protoPB::RequestCheckVersion& request);
    void AnswerPing(const protoPB::PingPong& ping);
    void Register(const protoPB::RequestRegister& request);
    void LogIn(const protoPB::RequestLogin& request);
    void LogOut();
    void Unlock(const Player& self, const protoPB::UnlockRoleRequest& request);
    void RunDebugCommand(const Player& self, const protoPB::DebugRequest& request);
    void RefuseGameCenter();

    Game& game;
    Link& link;
    FrameReader reader{Sender::Client};
    Time heardAt;
    std::optional<Player> player;
};

}  // namespace server
