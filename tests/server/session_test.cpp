/*
 * Feeds encoded client frames straight into Session objects that share one Game, and checks what
 * comes back through their Link, who is logged in and what state the game is left in. Game time
 * moves where a test calls AdvanceTo. The Game is declared before its sessions and each Link
 * before the Session that uses it, so both outlive it; the deques keep their elements in place as
 * they grow.
 */
#include "server/net/session.h"

#include <cmath>
#include <deque>

#include <gmock/gmock.h>

#include "server/rules/moves.h"
#include "support/wire/local_server.h"

namespace server {
namespace {

using namespace std::string_literals;

// A close by the session fails the test, so using this link also checks that the session is not
// dropped.
struct RecordingLink : Link {
    void Write(std::string_view bytes) override { written += bytes; }
    void OnClose(std::string_view reason) override { ADD_FAILURE() << "closed: " << reason; }
    std::string written;
};

/// Takes whatever the session does.
struct QuietLink : Link {
    void Write(std::string_view) override {}
    void OnClose(std::string_view) override {}
};

// Two households fill "home", so c is refused although its own address has no player yet, while d
// counts under another network.
TEST(SessionTest, PlayersFromOneNetworkAreBoundedBeyondTheirHouseholds) {
    Limits limits;
    limits.playersPerAddress = 1;
    limits.householdsPerNetwork = 2;
    Game game(LoopbackOptions().resourceDir, ":memory:", 1, limits);
    std::deque<QuietLink> links;
    std::deque<Session> sessions;
    const auto logsIn = [&](const std::string& household, const std::string& network) {
        Session& session =
            sessions.emplace_back(game, links.emplace_back(), Peer{household, household, network});
        protoPB::RequestLogin login;
        login.set_cookie(game.accounts.Register("Pat" + std::to_string(sessions.size())).value_or(""));
        session.Receive(EncodeFrame(MessageFrame(protoPB::ReqLogin, login), Sender::Client));
        return session.IsLoggedIn();
    };
    EXPECT_TRUE(logsIn("a", "home"));
    EXPECT_TRUE(logsIn("b", "home"));
    EXPECT_FALSE(logsIn("c", "home"));
    EXPECT_TRUE(logsIn("d", "elsewhere"));
    // Ending a's session must free its household's place. The refused session of c is still in the
    // deque and must not count.
    sessions.pop_front();
    EXPECT_TRUE(logsIn("c", "home"));
}

TEST(SessionTest, FramesArriveInAnyPiecesAndEachDirectionCountsItsLengthItsOwnWay) {
    // The literals break after \x03 because a hex escape would take the following 1 as another
    // digit. The s suffix keeps the zero bytes, where a plain char pointer would end.
    const std::string requests =
        "\x0B\0\0\0\x03\0\x0A\x03"
        "1.2"
        "\x07\0\0\0\x03\0\x08"  // Does not decode, and costs nothing more.
        "\x0B\0\0\0\x03\0\x0A\x03"
        "1.1"s;
    Game game(LoopbackOptions().resourceDir, ":memory:", 1);
    // The 29 bytes come one at a time, in fives that straddle frame ends (bytes 10 to 14 span the
    // first two frames), and at once.
    for (const std::size_t piece : {1, 5, 100}) {
        RecordingLink link;
        Session session(game, link);
        for (std::size_t at = 0; at < requests.size(); at += piece)
            session.Receive(requests.substr(at, piece));
        // A client's length counts itself: 0x0B is 4 + 2 for the command + 5 of body. An answer's
        // does not: 0x04 is 2 + 2.
        EXPECT_EQ(link.written, "\x04\0\0\0\x03\0\x08\x01\x02\0\0\0\x03\0"s);
    }
}

/// Somebody who owns every character, and sends well-formed requests in any order and with any values.
class Monkey {
public:
    Monkey(Game& game, Random& random) : game(game), random(random), session(game, link) {
        login.set_cookie(game.accounts.Register("Monkey").value_or(""));
        const AccountId account = game.accounts.FindByToken(login.cookie()).value_or(0);
        game.accounts.Credit(account, {.gems = 1000});
        for (int type = protoPB::RTOldMan; type <= protoPB::RTEngineer; ++type) {
            game.accounts.Unlock(account, *game.tables.FindPawn(static_cast<protoPB::ERoleType>(type)), true);
        }
        Send(MessageFrame(protoPB::ReqLogin, login));
    }

    void Act() {
        link.written.clear();
        Send(NextRequest());
    }

private:
    void Send(const Frame& frame) { session.Receive(EncodeFrame(frame, Sender::Client)); }

    /// Encodes like any request whose first two fields are numbers.
    static protoPB::IntRange Numbers(int first, int second = 0) {
        protoPB::IntRange numbers;
        numbers.set_min(first);
        numbers.set_max(second);
        return numbers;
    }

    Frame NextRequest() {
        // The limits below add up, in thousandths: 15 to 119 joins a room, 650 and more moves, and
        // 1 alone leaves a room.
        const int roll = random.Between(0, 999);
        const int small = random.Between(-1, 8);
        const auto& rooms = game.lobby.Rooms();
        const int room = rooms.empty() ? 0 : rooms.rbegin()->first - random.Between(0, 1);
        if (roll < 1) return MessageFrame(protoPB::ReqLogin, login);
        if (roll < 3) return {roll == 1 ? protoPB::ExitRoom : protoPB::ReqRoomInfos};
        if (roll < 15) return MessageFrame(protoPB::CreateRoom, Numbers(random.Between(0, 6), small));
        if (roll < 120) return MessageFrame(protoPB::IntoRoomByID, Numbers(room, small));
        if (roll < 160) return {roll % 2 == 0 ? protoPB::RoomRoles : protoPB::TutorialRoomInfo};
        if (roll < 180) return OperationFrame(protoPB::SelectTeam, small, Numbers(small));
        if (roll < 260) return OperationFrame(protoPB::OpReady, small, Numbers(small, small));
        if (roll < 400) return OperationFrame(protoPB::OpSkill, small, Numbers(small));
        // The last reported place as a cell number, with rows of 15 or 11: (2.5, 3.25) gives 2 + 3
        // * 15 = 47 or 2 + 3 * 11 = 35.
        const Cell near = static_cast<int>(place.x) + static_cast<int>(place.y) * (roll % 2 == 0 ? 15 : 11);
        if (roll < 550) return OperationFrame(protoPB::DropBomb, small, Numbers(near));
        if (roll < 650) return OperationFrame(protoPB::PickUpBuff, small, Numbers(near));
        // Quarter steps from -1 upwards, so some places lie off the grid. Later bombs and pickups
        // aim at this place.
        place = {static_cast<float>(random.Between(-4, 64)) / 4,
                 static_cast<float>(random.Between(-4, 56)) / 4};
        return OperationFrame(protoPB::Move, small,
                              MoveReport(static_cast<Direction>(small / 2), small < 0 ? NAN : 3, place));
    }

    Game& game;
    Random& random;
    RecordingLink link;
    Session session;
    protoPB::RequestLogin login;
    Point place;
};

TEST(SessionTest, RequestsInAnyOrderLoseNoHatAndLeaveNoRoomBehind) {
    Game game(LoopbackOptions().resourceDir, ":memory:", 1);
    Random random(1);
    std::set<protoPB::EGameType> played;
    std::deque<Monkey> monkeys;
    for (int i = 0; i < 8; ++i) monkeys.emplace_back(game, random);

    while (game.now < 10min) {
        for (Monkey& monkey : monkeys) monkey.Act();
        game.AdvanceTo(game.now + 100ms);
        for (const auto& [id, room] : game.lobby.Rooms()) {
            if (!room->RunningMatch()) continue;
            const Arena& arena = room->RunningMatch()->State();
            played.insert(arena.mode.config.type());
            // A hat lies in a stack or is worn, which a non-zero hatSpeed shows: stacks of 2 and 1
            // and three wearers make 6.
            int hats = 0;
            for (const auto& [cell, height] : arena.hats) hats += height;
            for (const auto& [player, character] : arena.characters) hats += character.hatSpeed ? 1 : 0;
            ASSERT_EQ(hats, arena.mode.config.type() == protoPB::GTHat ? 6 : 0);
        }
    }
    EXPECT_THAT(played, testing::SizeIs(4));
    // Destroying the sessions, with the game still alive, has to empty the lobby and the logins by
    // itself.
    monkeys.clear();
    EXPECT_THAT(game.lobby.Rooms(), testing::IsEmpty());
    EXPECT_THAT(game.logins, testing::IsEmpty());
}

}  // namespace
}  // namespace server
