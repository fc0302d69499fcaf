#pragma once

#include <deque>

#include <gmock/gmock.h>

#include "support/wire/local_server.h"
#include "support/wire/wire_player.h"

/// Wire-level players on one local server.
class WireTest : public testing::Test {
protected:
    /// Somebody new, logged in.
    WirePlayer& NewPlayer() {
        WirePlayer& player = players.emplace_back(server);
        player.SignUp("P" + std::to_string(players.size()));
        return player;
    }

    /// Fills room 1 with new players and starts its match. Nobody has loaded the scene yet.
    void Start(protoPB::EGameType mode, int count) {
        NewPlayer().Create(mode);
        for (int i = 1; i < count; ++i) {
            NewPlayer().Join(1);
            players.back().SetReady();
        }
        players.front().SetReady();
    }

    void StartAndLoad(protoPB::EGameType mode, int count) {
        Start(mode, count);
        for (WirePlayer& player : players) Stand(player, Role(player).home);
    }

    /// Lets time pass, with everybody pinging.
    void Wait(server::Time time) {
        while (time > server::Time::zero()) {
            const server::Time slice = std::min(time, server::Time(5'000));
            server.Advance(slice);
            time -= slice;
            for (WirePlayer& player : players) player.Sync();
        }
    }

    const server::Arena& State() const { return server.MatchIn(1); }
    const server::Character& Role(const WirePlayer& player) const {
        return State().characters.at(player.Number());
    }
    void Stand(WirePlayer& player, server::Cell cell) const {
        Teleport(State(), player.Number(), cell);
        player.Report(State().grid.Centre(cell));
    }

    LocalServer server;
    std::deque<WirePlayer> players;
};

/// Compares a message with its one-line text form.
MATCHER_P(Reads, text, "") {
    *result_listener << arg.ShortDebugString();
    return arg.ShortDebugString() == text;
}
