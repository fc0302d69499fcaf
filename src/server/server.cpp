/*
 * Puts the game, its network side and the address service together and drives them from one loop.
 * Run alternates between CatchUp, which brings the game to the clock and then tends the listener
 * and the gate, and a spell of network handlers that lasts until the next rule step is due. Poll
 * does one such round without waiting.
 */
#include "server/server.h"

#include <csignal>

#include <asio/executor_work_guard.hpp>
#include <asio/signal_set.hpp>
#include <spdlog/spdlog.h>

#include "server/net/listener.h"
#include "server/sparring/sparring.h"
#include "server/store/data_folder.h"

namespace server {
Clock RealClock() {
    // The start is captured when RealClock is called, so each clock counts from its own creation.
    return [start = std::chrono::steady_clock::now()] {
        return std::chrono::duration_cast<Time>(std::chrono::steady_clock::now() - start);
    };
}

struct Server::Parts {
    explicit Parts(const Options& options)
        : clock(options.clock),
          data(options.dataDir, options.ownDataDir),
          game(options.resourceDir, data.AccountsFile(), options.seed, options.limits),
          listener(io, game, options.bind, options.gamePort),
          gate(options.bind, options.httpPort, listener.Port(), options.notices, options.limits) {
        // Checked at start-up, because Sparring later dereferences what FindPawn returns without a
        // test.
        Sparring::Require(game.tables);
        game.allowDebug = options.allowDebug;
    }

    void CatchUp() {
        const Time now = clock();
        const Time last = game.now;
        game.AdvanceTo(now);
        // Resume is called only if the game's time really moved, while the sweep below runs on
        // every round.
        if (game.now != last) listener.Resume();
        listener.Sweep();
        gate.AdvanceTo(now);
    }

    // The order matters, as members are built from top to bottom: the game needs the data folder's
    // accounts file, the listener needs io and the game, and the gate needs the listener's port.
    Clock clock;
    DataFolder data;
    Game game;
    asio::io_context io;
    // Keeps io from stopping when it has no work, so that Run's loop ends only through Stop.
    asio::executor_work_guard<asio::io_context::executor_type> neverIdle = asio::make_work_guard(io);
    asio::signal_set signals{io};
    Listener listener;
    Gate gate;  ///< Last, so that whoever it answers finds the game port open.
};

Server::Server(const Options& options) : parts(std::make_unique<Parts>(options)) {
    // The address that it listens on, not a name of it, which is how the client knows where its own server
    // listens. An IPv6 host goes in brackets, as players type it.
    const std::string& bound = parts->gate.Host();
    // A colon marks an IPv6 address: ::1 with port 9001 becomes [::1]:9001.
    const std::string host = bound.find(':') == std::string::npos ? bound : "[" + bound + "]";
    const std::string address = host + ":" + std::to_string(HttpPort());
    parts->data.Announce(address);
    spdlog::info("listening on {}, game port {}", address, GamePort());
}

Server::~Server() = default;

int Server::HttpPort() const {
    return parts->gate.Port();
}

int Server::GamePort() const {
    return parts->listener.Port();
}

void Server::Run() {
    while (!parts->io.stopped()) {
        parts->CatchUp();
        // With the game at 1000 ms and the clock at 1005, handlers get 15 ms. If the game is
        // behind, they still get 1 ms.
        const Time untilNextStep = parts->game.now + kStep - parts->clock();
        parts->io.run_for(std::max(untilNextStep, Time(1)));
    }
}

void Server::Stop() {
    parts->io.stop();
}

void Server::StopOnSignals() {
    parts->signals.add(SIGINT);
    parts->signals.add(SIGTERM);
    // The handler runs inside io, so a signal takes effect only while Run or Poll is being called.
    parts->signals.async_wait([this](asio::error_code, int) { Stop(); });
}

void Server::Poll() {
    // Requests that have arrived are handled before time moves on, and the second poll runs the
    // handlers that catching up made ready.
    parts->io.poll();
    parts->CatchUp();
    parts->io.poll();
}

const Lobby& Server::Rooms() const {
    return parts->game.lobby;
}

}  // namespace server
