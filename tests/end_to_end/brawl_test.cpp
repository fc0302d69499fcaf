/*
 * Plays whole matches between the real client and server from a seed and compares the two sides
 * every few seconds. A Pilot works the client's keyboard, while each other player is driven by a
 * SparringCharacter. Both act from the everyStep hook, which runs after each step of the server's
 * rules. The other players' chances come from one seeded generator, so adding or reordering a draw
 * changes what follows in the match.
 */
#include "data/global.h"
#include "end_to_end/end_to_end_test.h"
#include "end_to_end/pilot.h"
#include "server/sparring/sparring_character.h"

namespace {

using server::Direction;
using server::Time;
using namespace std::chrono_literals;

// Host deals these out in turn, so the first other player is the engineer.
const std::vector kCharacters{protoPB::RTEngineer, protoPB::RTOldMan, protoPB::RTThor, protoPB::RTWuKong,
                              protoPB::RTNinjia,   protoPB::RTChGirl, protoPB::RTHuman};

// `character` is the client's own, and `seed` feeds both the pilot and the other players.
struct Brawl {
    protoPB::EGameType mode;
    protoPB::ERoleType character;
    Time lag;
    std::uint32_t seed;
};

/// A full room plays like sparring characters who now and then lose their heads, with a bomb or a skill.
class BrawlTest : public EndToEndTest, public testing::WithParamInterface<Brawl> {
protected:
    // The count in the room's row includes the client, hence the + 1. Needs the lobby, since Host
    // starts from there.
    void FillRoom() {
        const protoPB::RoomConfig& mode = *Global::Instance().RoomCfg.GetRoomCfg(GetParam().mode);
        while (std::ssize(others) + 1 < mode.maxrolecount()) AddOther();
        Host(mode.type(), kCharacters);
        for (WirePlayer& other : others) {
            // Those of a hat match who start on the rivals' pile carry hats from the first moment.
            const int team = OnServer(other.Number()).Team();
            // Teams are 0 and 1, so 1 - team is the rivals. The move comes before Rethink, because
            // a mind plans from where its character stands.
            if (mode.hatdata_size() > 0 && other.Number() > 4) Put(other, mode.hatdata(1 - team).hatarea());
            Rethink(other);
        }
    }

    // The old mind is erased first, since try_emplace leaves an existing entry as it is. The bound
    // pointer stays good because `others` is a deque, which does not move its elements when it
    // grows at the end.
    void Rethink(WirePlayer& other) {
        minds.erase(other.Number());
        minds.try_emplace(other.Number(), Arena(), other.Number(), random.Between(0, 1 << 30),
                          std::bind_front(&WirePlayer::Operate, &other));
    }

    void StepOther(WirePlayer& other) {
        const server::Character& self = OnServer(other.Number());
        if (OnceIn(12s)) other.DropBomb(Arena().CellOf(self));
        // A skill can break the plan the mind was following, so the player stops, uses it and gets
        // a new mind.
        if (OnceIn(6s)) {
            Halt(other);
            other.UseSkill(server::kHeadings.at(random.Between(0, 3)));
            Rethink(other);
        }
        if (!self.IsInvincible()) minds.at(other.Number()).Step();
    }

    /// Stops it on the centre of its cell, where a new mind sets out from, as a client's report never jumps.
    void Halt(WirePlayer& other) { Put(other, Arena().CellOf(OnServer(other.Number()))); }
    // Called once a step, it comes true on average once in `time`: with n steps in that time the
    // chance is 1 in n. `time` must be at least one step, or the range would be empty.
    bool OnceIn(Time time) { return random.Between(1, static_cast<int>(time / server::kStep)) == 1; }

    server::Random random{GetParam().seed};
    std::map<int, server::SparringCharacter> minds;
};

TEST_P(BrawlTest, ClientAndServerAgreeThroughout) {
    constexpr Time kRound = 3s;
    constexpr Time kLongest = 75s;
    LogInAs(GetParam().character);
    lockstep.SetLag({GetParam().lag});
    if (GetParam().mode == protoPB::GTTutorial) {
        StartTutorial();
    } else {
        FillRoom();
    }

    // Arena() and OnClient() need a running match, so the pilot cannot be made earlier. The hook
    // below refers to it and is good only while this test body runs.
    Pilot pilot(Arena(), OnClient(Me()), keyboard, GetParam().seed);
    everyStep = [&] {
        pilot.Step();
        if (OnceIn(4s)) Keyboard::Tap(engine::Key::Q);
        for (WirePlayer& other : others) StepOther(other);
    };
    // A first disagreement ends the match, as later rounds would mostly repeat it.
    while (Arena().now < kLongest && !Arena().decided && !HasFailure()) {
        RunSeconds(server::Seconds(kRound));
        // Everybody is brought to rest before the comparison, because ExpectAgreement skips the
        // position of a character that is still moving.
        keyboard.Steer(Direction::Stop);
        for (WirePlayer& other : others) {
            Halt(other);
            Rethink(other);
        }
        ExpectAgreement();
    }
    // Two sides on which nothing happens would agree as well, so the match must have broken some
    // crates.
    EXPECT_GE(Arena().brokenCrates.size(), 10) << "nothing much happened";
}

INSTANTIATE_TEST_SUITE_P(Seeded, BrawlTest,
                         testing::Values(Brawl{protoPB::GTMelee, protoPB::RTThor, 0ms, 1},
                                         Brawl{protoPB::GTTeam, protoPB::RTEngineer, 60ms, 2},
                                         Brawl{protoPB::GTHat, protoPB::RTNinjia, 140ms, 3},
                                         Brawl{protoPB::GTTutorial, protoPB::RTOldMan, 60ms, 4}),
                         [](const auto& test) {
                             // Test names within a suite must be unique, and the seed tells apart
                             // two entries of the same mode.
                             return EnumName(test.param.mode) + std::to_string(test.param.seed);
                         });

}  // namespace
