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
/// Frames that a session acts on in one step of the game; the rest wait for the next. An honest client whose
/// link has stalled for 5 s sends about 65 at once, its reports, pings and a bomb or two, which are all taken
/// together. A flood costs the server no more than this a step.
constexpr int kFramesPerStep = 128;

/// One client's conversation with the server, from raw bytes on. It needs no socket, only a Link.
class Session {
public:
    /// Both outlive the session.
    Session(Game& game, Link& link, Peer peer = {})
        : game(game),
          link(link),
          peer(std::move(peer)),
          startedAt(game.now),
          heardAt(game.now),
          strangerSince(game.now) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session();

    /// Takes the stream's next bytes, whatever they are, and acts on the frames that they complete, as many
    /// as the step allows.
    void Receive(std::string_view bytes);
    /// Acts on the frames that wait, as many as the step allows.
    void Resume();
    /// Has acted on all the frames that this step allows. Its link should bring no more until the next.
    bool IsSated() const { return framesActedOn >= kFramesPerStep && framesCountedAt == game.now; }
    /// Also closes a link that has not asked for the version check, or logged in, in time.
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
    /// Whether the household and its network have room for one more player, and the server too.
    bool HasRoomForAPlayer() const;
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
    Time strangerSince;
    bool introduced = false;  ///< Has asked for the version check, registered or logged in.
    int undecodable = 0;
    Time framesCountedAt{};
    int framesActedOn = 0;  ///< In the step that starts at framesCountedAt.
    std::optional<Player> player;
    ClientClock clock;
};

}  // namespace server
