#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "proto/decode.h"
#include "server/net/client_clock.h"
#include "server/net/game.h"

namespace server {

/// A client pings every second; one that sends no frame for this long is gone, and the others
/// should soon see it leave.
constexpr Time kSilenceLimit = 15s;

/// Who is at the other end, as far as the network can tell.
struct Peer {
    std::string name;       ///< For the log.
    std::string household;  ///< Under which the limits count it.
};

/// One client's conversation with the server, from raw bytes on. It needs no socket, only a Link.
class Session {
public:
    /// Both outlive the session.
    Session(Game& game, Link& link, Peer peer = {})
        : game(game), link(link), peer(std::move(peer)), startedAt(game.now), heardAt(game.now) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    /// Takes the stream's next bytes, whatever they are, and acts on each frame that they complete.
    void Receive(std::string_view bytes);
    /// Also closes a link that has not asked for the version check in time.
    void CloseIfSilent();
    bool IsLoggedIn() const { return player.has_value(); }
    const Peer& From() const { return peer; }

private:
    /// A body that does not decode costs only its own frame.
    void HandleOrSkip(const Frame& frame);
    void Handle(const Frame& frame);
    void Refuse(const Frame& frame, const DecodeError& error);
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
    const Peer peer;
    FrameReader reader{Sender::Client};
    const Time startedAt;
    Time heardAt;
    bool introduced = false;  ///< Has asked for the version check, registered or logged in.
    int undecodable = 0;
    std::optional<Player> player;
    ClientClock clock;
};

}  // namespace server
