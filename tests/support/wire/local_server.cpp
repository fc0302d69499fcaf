/*
 * Keeps a real server inside the test and drives it by hand. The server reads its time from `now`
 * through a lambda, and Advance moves that time before it polls, so the matches see the new time
 * within the same call. Restart builds each server from the stored options, which carry the ports
 * from one run to the next.
 */
#include "support/wire/local_server.h"

#include "server/rooms/lobby.h"
#include "server/rules/moves.h"

server::Options LoopbackOptions(const std::string& dataDir) {
    server::Options options{
        .httpPort = 0, .gamePort = 0, .dataDir = dataDir, .resourceDir = TILEBANG_RESOURCE_DIR, .seed = 1};
    // A test signs up many players from one address, on a clock that hardly moves.
    options.limits.registrationsPerMinute = 1'000'000;
    return options;
}

void Teleport(const server::Arena& arena, int player, server::Cell cell) {
    auto& changed = const_cast<server::Arena&>(arena);
    server::Character& character = changed.characters.at(player);
    server::Place(changed, character, cell);
    character.placeHeardFrom = server::Time::min();
}

LocalServer::LocalServer(server::Options given) : options(std::move(given)) {
    options.dataDir = folder.Path();
    // The lambda holds this object's address, so the object must stay where it is while the server
    // runs.
    options.clock = [this] { return now; };
    Restart();
}

void LocalServer::Poll() {
    running->Poll();
}

void LocalServer::Advance(server::Time time) {
    now += time;
    Poll();
}

void LocalServer::Restart() {
    // The old server has to go first, as it still holds the ports that the new one binds.
    running.reset();
    now = {};
    running = std::make_unique<server::Server>(options);
    // The first start asks for port 0 and gets free ones. Writing them back makes a later Restart
    // ask for the same numbers.
    options.httpPort = running->HttpPort();
    options.gamePort = running->GamePort();
}

const server::Arena& LocalServer::MatchIn(int room) const {
    const server::Match* match = running->Rooms().Rooms().at(room)->RunningMatch();
    if (!match) throw std::runtime_error("room " + std::to_string(room) + " has no match");
    return match->State();
}
