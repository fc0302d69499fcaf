#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/net/gate.h"
#include "server/rules/tuning.h"

namespace server {

class Lobby;

/// Time since the server's start.
using Clock = std::function<Time()>;
Clock RealClock();

struct Options {
    std::string bind = "127.0.0.1";
    int httpPort = 9001;      ///< 0 for any free port.
    int gamePort = 9577;      ///< 0 for any free port.
    std::string dataDir;      ///< Holds the accounts. Created if missing.
    bool ownDataDir = false;  ///< The server's own folder, not one that the user named: made owner-only.
    std::string resourceDir;
    GateNotices notices;
    Limits limits;
    bool allowDebug = false;

    Clock clock = RealClock();
    std::uint32_t seed = 0;  ///< For the luck of matches. Login tokens do not depend on it.
};

/// The game server, the address service and the version gate.
/// The game runs on whichever one thread calls Run or Poll.
class Server {
public:
    /// Listens on both ports, or throws and says why not.
    explicit Server(const Options& options);
    ~Server();

    int HttpPort() const;
    int GamePort() const;

    /// Serves until Stop.
    void Run();
    /// Ends Run. May be called from any thread.
    void Stop();
    /// Makes SIGINT and SIGTERM end Run.
    void StopOnSignals();

    /// In place of Run: handles what has arrived and catches up with the clock, without waiting.
    void Poll();

    /// The rooms and their matches. Only for the thread that runs the game.
    const Lobby& Rooms() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

}  // namespace server
