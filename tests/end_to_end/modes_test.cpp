/*
 * Plays matches from hosting to reward through the client's own keys, while the other players are
 * moved and made to drop bombs from outside the client. Arena and OnServer give the server's view
 * and OnClient the client's, and ExpectAgreement follows the turns of play that could part them.
 * Collect ends a match before the next Host.
 */
#include "data/global.h"
#include "end_to_end/end_to_end_test.h"
#include "end_to_end/pilot.h"
#include "engine/core/scene.h"
#include "match/characters/local_role.h"
#include "match/grid/bomb.h"

namespace {

using engine::Key;
using server::Life;

server::Reward WithKnockouts(server::Reward reward, int count) {
    return {.gold = reward.gold + count * server::kKnockoutReward.gold,
            .rank = reward.rank + count * server::kKnockoutReward.rank};
}

class PlayedModeTest : public EndToEndTest {
protected:
    /// Has `other` leave a bomb there and go home.
    void BombFrom(WirePlayer& other, server::Cell cell) {
        Put(other, cell);
        other.DropBomb(cell);
        // The dropper has to be gone before the blast, which could trap it as well, so its home
        // must lie out of reach.
        Put(other, OnServer(other.Number()).home);
    }

    void AwaitHat(bool carried) {
        Await("the hat", [&] { return OnClient(Me()).HasHat() == carried; });
    }

    /// Has `other` blow up the crates in a row of cells, one after the other, from the first.
    void ClearRow(WirePlayer& other, server::Cell first, server::Cell last) {
        for (server::Cell cell = first; cell <= last; ++cell) {
            if (Arena().grid.At(cell) != server::Tile::Crate) continue;
            // The bomb goes in the cell before the crate: crates at 5 and 6 take bombs at 4 and
            // then at 5, which the first blast has opened. So the cell before `first` has to be
            // free already.
            BombFrom(other, cell - 1);
            Await("the blast", [&] { return Arena().bombs.empty(); });
        }
    }
};

TEST_F(PlayedModeTest, MeleeIsWonAndThenLost) {
    RegisterAsNewcomer();
    WirePlayer& rival = AddOther();

    Host(protoPB::GTMelee);
    ExpectAgreement();
    Put(rival, 2);
    WalkTo(1);
    // The bomb in cell 1 catches the rival in cell 2, while the player has gone on to 15.
    TapKey(Key::Space);
    WalkTo(15);
    AwaitLife(rival.Number(), Life::Trapped);
    ExpectAgreement();
    WalkTo(0);
    WalkTo(2);
    EXPECT_EQ(OnServer(rival.Number()).life, Life::Dead) << "a rival's touch kills";
    ExpectAgreement();
    Collect(WithKnockouts(server::kWinReward, 1));

    Host(protoPB::GTMelee);
    ExpectAgreement();
    // The player has not moved since the match began, so this bomb has to reach its starting
    // place.
    BombFrom(rival, 1);
    Await("the defeat", [] { return ShowsText("失    败"); });
    ExpectAgreement();
    Collect(server::kLossReward);
}

TEST_F(PlayedModeTest, TeammatesRescueEachOtherAndWinTogether) {
    RegisterAsNewcomer();
    WirePlayer& rival = AddOther();
    WirePlayer& mate = AddOther();

    for (int match = 0; match < 2; ++match) {
        Host(protoPB::GTTeam);
        const server::Cell home = OnServer(Me()).home;
        TapKey(Key::Space);
        AwaitLife(Me(), Life::Trapped);
        ExpectAgreement();
        // A teammate on the same cell frees a trapped player, where a rival would kill.
        Put(mate, home);
        AwaitLife(Me(), Life::Alive);
        ExpectAgreement();

        TapKey(Key::Space);
        WalkTo(home + 2);
        AwaitLife(mate.Number(), Life::Trapped);
        ExpectAgreement();
        WalkTo(home);
        EXPECT_EQ(OnServer(mate.Number()).life, Life::Alive);
        ExpectAgreement();

        // Caught by its own bomb with nobody to free it, the rival loses without a touch, so the
        // reward holds no knock-out.
        rival.DropBomb(OnServer(rival.Number()).home);
        Collect(server::kWinReward);
    }
}

TEST_F(PlayedModeTest, HatsAreCarriedDroppedAndBroughtHome) {
    RegisterAsNewcomer();
    WirePlayer& rival = AddOther();
    WirePlayer& mate = AddOther();
    const auto& piles = Global::Instance().RoomCfg.GetRoomCfg(protoPB::GTHat)->hatdata();
    const server::Cell ours = piles[0].hatarea();
    const server::Cell theirs = piles[1].hatarea();

    Host(protoPB::GTHat);
    ClearRow(mate, ours, theirs);
    WalkTo(ours + 1);
    WalkTo(theirs);
    AwaitHat(true);
    WalkTo(theirs - 6);
    ExpectAgreement();

    TapKey(Key::Space);
    AwaitHat(false);
    EXPECT_TRUE(Arena().hats.contains(theirs - 6));
    ExpectAgreement();
    // Death is not final in this mode: the player comes back, without the hat.
    AwaitLife(Me(), Life::Dead);
    ExpectAgreement();
    AwaitLife(Me(), Life::Alive);
    ExpectAgreement();

    WalkTo(ours + 1);
    // First the hat left lying on the way, then two from the pile; the third delivery wins.
    for (const server::Cell hat : {theirs - 6, theirs, theirs}) {
        WalkTo(hat);
        AwaitHat(true);
        // The key stays held until the hat is handed in, and has to be let go before the next
        // walk.
        keyboard.Steer(server::Direction::Left);
        AwaitHat(false);
        keyboard.Steer(server::Direction::Stop);
        ExpectAgreement();
    }
    Collect(server::kWinReward);

    Host(protoPB::GTHat);
    // Each round takes one hat from our pile to theirs, so 3 hats would make 6 stops.
    for (int hat = 0; hat < piles[0].hatcount(); ++hat) {
        for (const server::Cell pile : {ours, theirs}) {
            Put(rival, pile);
            RunFrames(2);
            ExpectAgreement();
        }
    }
    Collect(server::kLossReward);
}

TEST_F(PlayedModeTest, NewcomerWinsTheTutorialAndThenPractises) {
    RegisterAsNewcomer();
    StartTutorial();
    Pilot pilot(Arena(), OnClient(Me()), keyboard, 1);
    // Asking is what plays: each look by Await makes one Step of the pilot.
    const auto isWon = [&] {
        pilot.Step();
        return Arena().decided;
    };
    Await("five knock-outs", isWon, 900);
    keyboard.Steer(server::Direction::Stop);
    ExpectAgreement();
    Collect(WithKnockouts(server::kWinReward, Arena().knockouts.at(server::kTutorialTeam)));

    Press("Practice");
    AwaitScene("Single");
    const std::size_t crates = engine::FindComponents<DestructibleNode>().size();
    keyboard.Steer(server::Direction::Right);
    Await("the first crate", [] { return engine::FindComponent<LocalRole>()->GetGID() == 2; });
    keyboard.Steer(server::Direction::Stop);
    TapKey(Key::Space);
    Await("a crate to break", [&] { return engine::FindComponents<DestructibleNode>().size() < crates; });
    Press("Quit");
    AwaitScene("Lobby");
}

}  // namespace
