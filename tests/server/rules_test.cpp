/*
 * Drives a server match without a network and checks its rules against the frames it sends. A test
 * draws a map, adds characters, feeds serialised operations straight into the match, lets time
 * pass in fixed steps, and then compares the game state and the recorded frames with what it
 * expects. Time moves only when steps run, so requests made between two steps fall at the same
 * moment. The recorded frames are shared by several readers: one of them empties the record and
 * the others leave it, so the order of those calls matters. Movement tests also walk simulated
 * clients with delays, stalls and cheats.
 */
#include <cmath>
#include <deque>
#include <functional>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "proto/decode.h"
#include "server/net/client_clock.h"
#include "server/rules/match.h"
#include "server/rules/moves.h"
#include "support/wire/lagged_client.h"
#include "support/wire/local_server.h"

namespace server {
namespace {

using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using testing::Not;
using testing::Pair;
using testing::SizeIs;
using testing::UnorderedElementsAre;

/// A match on a small map. Here the first row of a picture is y = 0, so cells count in reading order.
class RulesTest : public testing::Test {
protected:
    // Starts a new match on the drawn map. The rows must not be empty and must be equally long:
    // the width comes from the first, while cells are counted mark by mark. In {"...", ".#."} the
    // wall is cell 1 * 3 + 1 = 4. Simulated clients from an earlier match stay in `clients`, so a
    // test that opens again and reuses an id clears them itself.
    void Open(const std::vector<std::string>& rows, protoPB::EGameType type = protoPB::GTHat) {
        mode = {};
        sent.clear();
        mode.config = tables.FindMode(type)->config;
        // The rules come from the shipped mode, but its hat piles belong to the shipped map, so
        // only the piles drawn in the rows count here.
        mode.config.clear_hatdata();
        mode.layout.set_tiledxcount(static_cast<int>(rows[0].size()));
        mode.layout.set_tiledycount(static_cast<int>(rows.size()));
        Cell cell = 0;
        for (const auto& row : rows) {
            for (const char mark : row) {
                if (mark == '#') mode.layout.add_locknodes(cell);
                if (mark == 'x') mode.layout.add_destructiblenodes(cell);
                // 'A' gives a pile of team 0 and 'B' one of team 1. The cell itself stays plain
                // floor, as nothing is added to the layout.
                if (mark == 'A' || mark == 'B') AddPile(mark - 'A', cell);
                ++cell;
            }
        }
        // A hat match without hats would be over at once.
        if (type == protoPB::GTHat && mode.config.hatdata().empty())
            mode.config.set_type(protoPB::GTTutorial);
        // Built last, when the mode is complete. The size check sits in the callback, so it holds
        // for the frames of all tests that use this fixture, and not just for the test of the huge
        // blast.
        match = std::make_unique<Match>(mode, 1, [this](const Frame& frame) {
            EXPECT_LE(frame.body.size(), kMaxServerBody);
            sent.push_back(frame);
        });
    }

    void AddPile(int team, Cell cell) {
        auto& pile = *mode.config.add_hatdata();
        pile.set_team(team);
        pile.set_hatarea(cell);
        pile.set_hatcount(1);
    }

    /// A character with round numbers: speed 3 to 4, power `power` to one more, and 2 to 3 bombs.
    void Add(int id, int team, Cell cell, int power = 2, protoPB::ERoleType type = protoPB::RTHuman) {
        // A copy, so that the round numbers set below do not leak into the tables, from which the
        // next character is made.
        protoPB::PawnCfgData pawn = *tables.FindPawn(type);
        pawn.mutable_speed()->set_min(3);
        pawn.mutable_speed()->set_max(4);
        pawn.mutable_power()->set_min(power);
        pawn.mutable_power()->set_max(power + 1);
        pawn.mutable_dropcount()->set_min(2);
        pawn.mutable_dropcount()->set_max(3);
        // The team's start cells are replaced by this one, so each character starts where its own
        // call says, even after a team mate was added elsewhere. The team must be an index that
        // the shipped mode already has start cells for.
        mode.config.mutable_roleinitpos(team)->clear_gids();
        mode.config.mutable_roleinitpos(team)->add_gids(cell);
        protoPB::RoleInfoInRoom info;
        info.set_id(id);
        info.set_team(team);
        match->Add(info, pawn);
    }

    // Hands the match a move report at the current time, with nothing lost or delayed on the way.
    // The default speed of 3 is the lowest that `Add` gives, so it fits a character without buffs.
    void Report(int id, Point point, Direction heading = Direction::Stop, float speed = 3,
                const Transit& transit = {}) {
        match->Operate(id, protoPB::Move, MoveReport(heading, speed, point).SerializeAsString(), transit);
    }
    // Moves the character by force and then reports from the new place. A report alone would be
    // refused if the cell were too far to walk to, and the report makes the new place the client's
    // latest word too.
    void Stand(int id, Cell cell) {
        Teleport(State(), id, cell);
        Report(id, State().grid.Centre(cell));
    }

    /// Drops, pickups and skills all have their one number in field 1.
    void Ask(int id, protoPB::EOpType type, int number) {
        // Protobuf bytes carry field numbers and not names, so this one message type can stand in
        // for the others, and the operation type decides how the match reads it.
        protoPB::OpDropBomb request;
        request.set_gid(number);
        match->Operate(id, type, request.SerializeAsString());
    }
    void UseSkill(int id, Direction facing) { Ask(id, protoPB::OpSkill, static_cast<int>(facing)); }
    // Lays a bomb from its own cell and puts the character back where it was, out of the blast if
    // the test chose its place well. No step runs in between, so the whole trip takes no match
    // time.
    void BombAndReturn(int id, Cell cell) {
        const Cell from = State().CellOf(Role(id));
        Stand(id, cell);
        Ask(id, protoPB::DropBomb, cell);
        Stand(id, from);
    }

    void Wait(Time time) {
        // Runs whole steps and rounds up: with steps of 50 ms, a wait of 120 ms runs three, and a
        // wait of zero runs none.
        for (Time passed{}; passed < time; passed += kStep) match->Step();
    }

    template <class Message>
    std::vector<Message> Events(protoPB::EGameEvent type) const {
        // Unwraps two layers, the frame into a package and the package's data into the message. It
        // leaves `sent` as it is, so a second call returns the earlier events again along with the
        // new ones.
        std::vector<Message> events;
        for (const Frame& frame : sent) {
            if (frame.command != protoPB::GameEvent) continue;
            const auto envelope = Decode<protoPB::GameEventPackage>(frame.body);
            if (envelope.eventtype() == type) events.push_back(Decode<Message>(envelope.data()));
        }
        return events;
    }

    template <class Message>
    std::vector<Message> Echoes(protoPB::EOpType type) const {
        // Collects the operations of all players, not of one, and like `Events` leaves `sent`
        // alone. The caller must name the message that belongs to the operation type, as the data
        // inside carries no type of its own.
        std::vector<Message> echoes;
        for (const Frame& frame : sent) {
            if (frame.command != protoPB::ReqOperate) continue;
            const auto envelope = Decode<protoPB::OperatePackage>(frame.body);
            if (envelope.optype() == type) echoes.push_back(Decode<Message>(envelope.data()));
        }
        return echoes;
    }

    /// The operations of the player that the others have been told of since the last look, in order, as
    /// "Move 0.5 Right" with its x and heading, or by their type alone.
    std::vector<std::string> Told(int id) {
        // Indexed by the heading's number on the wire, so the order matters: 4 is Right. A number
        // beyond the list makes `at` throw instead of reading past it.
        constexpr std::array kHeadingNames{"Stop", "Up", "Down", "Left", "Right"};
        std::vector<std::string> told;
        // Takes all frames and leaves `sent` empty, so the frames of other players and the events
        // go too. A test that also needs `Echoes` or `Events` for the same stretch must call them
        // first.
        for (const Frame& frame : std::exchange(sent, {})) {
            if (frame.command != protoPB::ReqOperate) continue;
            const auto envelope = Decode<protoPB::OperatePackage>(frame.body);
            if (envelope.oprole() != id) continue;
            if (envelope.optype() != protoPB::Move) {
                told.push_back(EnumName(envelope.optype()));
                continue;
            }
            const auto move = Decode<protoPB::OpMove>(envelope.data());
            told.push_back(fmt::format("Move {} {}", move.x(), kHeadingNames.at(move.direction())));
        }
        return told;
    }

    std::vector<protoPB::GEBombExplosion> Blasts() const {
        return Events<protoPB::GEBombExplosion>(protoPB::Evt_BombExplosion);
    }

    /// The effect messages of the skills that have started, then of those that have ended.
    template <class Effect>
    std::vector<std::string> SkillEffects() const {
        // The order is by kind and not by time: a skill that ended before another began still has
        // its end listed after that start. The effect type must suit all skills used so far, as
        // each start is decoded with it.
        std::vector<std::string> effects;
        for (const auto& start : Echoes<Effect>(protoPB::OpSkill))
            effects.push_back(start.ShortDebugString());
        for (const auto& end : Events<protoPB::GEOnSkillDone>(protoPB::Evt_SkillEffectDone)) {
            effects.push_back(Decode<Effect>(end.res()).ShortDebugString());
        }
        return effects;
    }

    /// The player's client, from where its character stands, behind a link of its own.
    LaggedClient& Lagged(int id) {
        // What the server knows of the client's clock.
        auto deliver = [this, id, image = ClientClock()](const LaggedClient::Frame& frame, Time now) mutable {
            // Pings teach this client's clock image, and move reports then get their transit from
            // it. The image lives inside the lambda, so what is learnt lasts from one frame to the
            // next and is not shared between clients.
            if (frame.ping) return image.Ping(*frame.ping, now);
            match->Operate(id, protoPB::Move, frame.report.SerializeAsString(), image.TransitOf(now));
        };
        // A second call for the same id returns the client that is already there and ignores the
        // new position and speed. The reference stays valid while other clients are added, as a
        // map does not move its elements.
        return clients.try_emplace(id, Role(id).position, Role(id).Speed(), deliver).first->second;
    }
    /// Runs the match with the lagged clients until they have walked all their legs and all that they sent is
    /// in. `check` runs after each step.
    void RunClients(const std::function<void()>& check = [] {}) {
        const auto done = [&] {
            return std::all_of(clients.begin(), clients.end(),
                               [](auto& client) { return client.second.IsDone(); });
        };
        // Clients act first, then `check` looks, then the match steps, so the check sees reports
        // that arrived at the current time before the rules move on. The limit turns a client that
        // never finishes into a failure instead of a hang.
        for (int step = 0; step < 5000 && !done(); ++step) {
            for (auto& [id, client] : clients) client.Step(State().now);
            check();
            match->Step();
        }
        // A fatal assertion leaves this helper alone, and the calling test still goes on to its
        // own checks.
        ASSERT_TRUE(done());
    }

    // Steps one client together with the match, without waiting for its legs to end, so a test can
    // step in at a chosen moment of the walk.
    void RunFor(LaggedClient& client, Time time) {
        for (Time passed{}; passed < time; passed += kStep) {
            client.Step(State().now);
            match->Step();
        }
    }

    const Arena& State() const { return match->State(); }
    const Character& Role(int id) const { return State().characters.at(id); }
    // Writes into the match's state past its const view, with no request and no frame, and
    // replaces a buff that already lies in the cell.
    void LayBuff(Cell cell, protoPB::EBombBuff buff) { const_cast<Arena&>(State()).buffs[cell] = buff; }

    Tables tables{LoopbackOptions().resourceDir};
    // Members are destroyed in reverse order, so the tables and the mode outlive the match that
    // was built from them.
    Mode mode;
    std::unique_ptr<Match> match;
    // Frames since the last clearing, in the order sent. `Open`, `Told` and many tests empty it to
    // look at one stretch alone.
    std::vector<Frame> sent;
    std::map<int, LaggedClient> clients;
};

TEST_F(RulesTest, BlastStopsAtWallsCratesAndEdgesAndDoesNotWrap) {
    Open({".....",  //
          "...x.",  //
          ".#...",  //
          ".....",  //
          ".....",  //
          ".....",  //
          "....."});
    // Cell 13 is column 3 of row 2. Upwards the crate at 8 ends the flames at once and is listed
    // apart from them; to the left they take 12 and stop at the wall in 11. To the right 14 is the
    // edge, and 15, the next number, lies at the start of the next row and must stay out.
    // Downwards the full power of 3 gives 18, 23 and 28.
    const Reach reach = State().grid.ReachOf(13, 3);
    EXPECT_THAT(reach.flames, UnorderedElementsAre(13, 14, 12, 18, 23, 28));
    EXPECT_THAT(reach.crates, ElementsAre(8));
}

TEST_F(RulesTest, BombsBlowAfterTheFuseSetEachOtherOffAndStopAtTheSameCrate) {
    Open({"..xx..."});
    Add(1, 0, 6, 3);
    BombAndReturn(1, 0);
    Wait(1s);
    BombAndReturn(1, 1);
    // One step short of 2.5 s after the first bomb was laid. The second has lain for a second
    // less, so when both go in one blast below, the first must have set it off.
    Wait(1500ms - kStep);
    EXPECT_THAT(Blasts(), IsEmpty());
    Wait(kStep);
    ASSERT_THAT(Blasts(), SizeIs(1));
    EXPECT_THAT(Blasts()[0].bombs(), ElementsAre(0, 1));
    // With a power of 3, both bombs would reach the crate in cell 3 if the one in cell 2 were
    // gone. It stays, so a crate broken by one bomb still shields what is behind it from the other
    // bomb of the same blast.
    EXPECT_THAT(State().brokenCrates, ElementsAre(2));
}

TEST_F(RulesTest, HugeBlastIsSplitWithEveryBombInTheFirstFrame) {
    Open({std::string(1500, '.'), std::string(1500, '.')});
    // The character stands in the far corner of the second row, out of line with both bombs, and
    // its power of 1500 lets the flames run the whole length of the first row.
    Add(1, 0, 2999, 1500);
    for (Cell cell = 2; cell < 1500; ++cell) LayBuff(cell, protoPB::BBPower);
    BombAndReturn(1, 0);
    BombAndReturn(1, 1);
    Wait(kFuse);
    int burnt = 0;
    // Buffs lie in cells 2 to 1499, which makes 1498. The sum over all frames shows that the split
    // neither loses nor repeats one, while the callback in `Open` checks that each frame is small
    // enough.
    for (const auto& blast : Blasts()) burnt += blast.destroypropnodes_size();
    EXPECT_EQ(burnt, 1498);
    EXPECT_THAT(Blasts()[0].bombs(), ElementsAre(0, 1));
    EXPECT_THAT(State().buffs, IsEmpty());
}

TEST_F(RulesTest, DropsAreCheckedForCellCountAndLife) {
    Open({"#x.....", "......."});
    Add(1, 0, 2);
    // The first three cells are off the map of 14, 0 is the wall, 1 the crate, and 5 is free but
    // three cells away. Then 2 is taken and its repeat refused, 3 is taken, and 9, right below the
    // character, fails because its two bombs are already out.
    for (const Cell cell : {-1, 14, 1'000'000, 0, 1, 5, 2, 2, 3, 9}) Ask(1, protoPB::DropBomb, cell);
    EXPECT_THAT(State().bombs, ElementsAre(Key(2), Key(3)));
    Wait(kFuse);
    // The character stood on its own bomb, so by now it is trapped and may not drop another,
    // although its first two are gone.
    Ask(1, protoPB::DropBomb, 2);
    EXPECT_THAT(Echoes<protoPB::OpDropBomb>(protoPB::DropBomb), SizeIs(2));
}

TEST_F(RulesTest, WildMovesAreIgnored) {
    Open({"...", "..."});
    Add(1, 0, 0);
    // A place that is not finite or not on the map of 3 by 2. The bounds are half open: x = 3 and
    // y = 2 are already outside.
    for (const Point point : {Point{NAN, 1}, {1, INFINITY}, {-0.5F, 1}, {3, 1}, {1, 2}, {1e30F, 1}})
        Report(1, point);
    // Here the place is on the map, so it is the speed, and in the next report the heading, that
    // is out of range. Unlike a refused walk, which shows the others the last good place, such a
    // report sends them nothing.
    Report(1, {1, 1}, Direction::Up, NAN);
    Report(1, {1, 1}, static_cast<Direction>(5));
    EXPECT_THAT(Echoes<protoPB::OpMove>(protoPB::Move), IsEmpty());
    EXPECT_EQ(State().CellOf(Role(1)), 0);
}

TEST_F(RulesTest, WalkerIsJudgedWhereItHasGotToSinceItsReport) {
    Open({".....", "....#"});
    Add(1, 0, 4);
    Add(2, 1, 8);
    BombAndReturn(1, 0);
    BombAndReturn(1, 6);
    // The blast must come after the reports below but before a new one would be due. At 3 cells a
    // second, one step of 50 ms carries the first character from 2.9 to 3.05, just past cell 2,
    // where the flames of the bomb in cell 0 end.
    Wait(kFuse - 80ms);
    Stand(1, 2);
    Report(1, {2.9F, 0.5F}, Direction::Right);  // Gets out of the flames.
    Report(2, {3.9F, 1.5F}, Direction::Right);  // Runs into the wall.
    Wait(80ms);
    EXPECT_EQ(Role(1).life, Life::Alive);
    ASSERT_THAT(Blasts().at(0).frezzeroles(), SizeIs(1));
    // The second character reported 3.9, but the wall in the next cell holds it in cell 8, which
    // the bomb in cell 6 reaches with its power of 2.
    EXPECT_EQ(Blasts()[0].frezzeroles(0).ShortDebugString(), "RoleID: 2 GID: 8");
    // Other clients would walk it on after a rescue.
    EXPECT_EQ(Echoes<protoPB::OpMove>(protoPB::Move).back().ShortDebugString(), "Speed: 3 X: 3.5 Y: 1.5");
}

TEST_F(RulesTest, ReportsFromWallsCratesBarriersOrTooFarAreRefusedAndTheOthersSeeTheLastPlace) {
    Open({"......", ".#x...", "......"});
    Add(1, 0, 3);
    Add(2, 1, 13, 2, protoPB::RTEngineer);
    // The engineer stands in cell 13, so its barrier rises to the left of it in cell 12, right
    // below cell 6, from where the first character is to report.
    UseSkill(2, Direction::Left);
    ASSERT_EQ(State().grid.At(12), Tile::Barrier);
    Stand(1, 6);
    Wait(300ms);
    sent.clear();
    // From the centre of cell 6: into the wall, into the crate, into the barrier, and onto free
    // floor four cells away, which 300 ms at 3 cells a second cannot cover.
    for (const Point point : {Point{1.5F, 1.5F}, {2.05F, 1.5F}, {0.5F, 2.5F}, {4.5F, 1.5F}})
        Report(1, point, Direction::Right);
    EXPECT_EQ(Role(1).refusedReports, 4);
    // The first at once, and the last at the next step.
    Wait(kStep);
    const auto echoes = Echoes<protoPB::OpMove>(protoPB::Move);
    ASSERT_THAT(echoes, SizeIs(2));
    for (const auto& echo : echoes) EXPECT_EQ(echo.ShortDebugString(), "Speed: 3 X: 0.5 Y: 1.5");

    // Once it has walked for long enough, the speed allows it.
    Report(1, {0.5F, 1.1F}, Direction::Up);
    Wait(1s);
    // About 3.06 cells from the last accepted place after one second, so a speed of 3 needs the
    // slack that the server grants.
    Report(1, {3.5F, 0.5F}, Direction::Right);
    EXPECT_EQ(State().CellOf(Role(1)), 3);
    // Its client may not have seen the barrier rise against it in time.
    Report(2, {1.2F, 2.5F}, Direction::Left);
    Wait(100ms);
    // Into cell 12, where its own barrier stands. At 0.3 cells in 100 ms the speed is in order, so
    // the barrier alone could have spoken against it.
    Report(2, {0.9F, 2.5F}, Direction::Left);
    EXPECT_EQ(State().CellOf(Role(2)), 12);
    EXPECT_EQ(Role(1).refusedReports + Role(2).refusedReports, 4);
}

TEST_F(RulesTest, OthersAreToldOneMoveOfACharacterAStepTheLastAndNeverAfterWhatFollowedIt) {
    Open({std::string(12, '.')});
    Add(1, 0, 0, 2, protoPB::RTThor);
    Add(2, 1, 11);
    Wait(1s);
    sent.clear();
    // A burst within one step: the first at once, and the rest one at each step's start.
    for (const float x : {0.6F, 0.7F, 0.8F}) Report(1, {x, 0.5F}, Direction::Right);
    Report(1, {0.9F, 0.5F});
    EXPECT_THAT(Told(1), ElementsAre("Move 0.6 Right"));
    // The queue gives out one move a step and keeps the order, so the final stop arrives behind
    // the places reported before it.
    for (const std::string next : {"Move 0.7 Right", "Move 0.8 Right", "Move 0.9 Stop"}) {
        Wait(kStep);
        EXPECT_THAT(Told(1), ElementsAre(next));
    }
    Report(1, {1, 0.5F}, Direction::Right);
    Wait(kStep);
    EXPECT_THAT(Told(1), ElementsAre("Move 1 Right"));

    // What waits goes before the character's own operation. A refusal's place replaces it.
    Wait(200ms);
    Report(1, {1.1F, 0.5F}, Direction::Right);
    Report(1, {1.2F, 0.5F}, Direction::Right);
    Ask(1, protoPB::DropBomb, 1);
    // More than eight cells off without time to walk there, so it is refused. What the others get
    // at the next step is 1.2, the last accepted place, with a stop.
    Report(1, {9.5F, 0.5F}, Direction::Right);
    EXPECT_THAT(Told(1), ElementsAre("Move 1.1 Right", "Move 1.2 Right", "DropBomb"));
    Wait(kStep);
    EXPECT_THAT(Told(1), ElementsAre("Move 1.2 Stop"));

    // A jump is the rules' own doing: what waited goes before it, and the first report from the landing at
    // once.
    Wait(200ms);
    Report(1, {1.3F, 0.5F}, Direction::Right);
    Report(1, {1.4F, 0.5F}, Direction::Right);
    UseSkill(1, Direction::Right);
    // Read from the state, as the rules choose the landing. The texts expected below are formatted
    // from the same float, so their digits agree.
    const float landing = Role(1).position.x;
    Report(1, {landing, 0.5F}, Direction::Right);
    EXPECT_THAT(Told(1), ElementsAre("Move 1.3 Right", "Move 1.4 Right", "OpSkill",
                                     fmt::format("Move {} Right", landing)));
    // So is any place that the rules give it.
    Wait(200ms);
    Report(1, {landing + 0.1F, 0.5F}, Direction::Right);
    Report(1, {landing + 0.2F, 0.5F}, Direction::Right);
    Stand(1, 0);
    Wait(kStep);
    EXPECT_THAT(Told(1), ElementsAre(fmt::format("Move {} Right", landing + 0.1F),
                                     fmt::format("Move {} Right", landing + 0.2F), "Move 0.5 Stop"));
}

TEST_F(RulesTest, EveryTurnAndStopOfABurstGoesInOrderOneAStepAndAFloodOfTurnsKeepsItsLastPlace) {
    Open({std::string(12, '.'), std::string(12, '.')});
    Add(1, 0, 0);
    Add(2, 1, 11);
    Wait(1s);
    sent.clear();
    // As reports come after a stall: the first few go as they came, one a step; then a repeat merges into
    // the last, and a repeat before a turn gives way to it.
    for (const float x : {0.52F, 0.54F, 0.56F, 0.58F, 0.6F, 0.62F}) Report(1, {x, 0.5F}, Direction::Right);
    Report(1, {0.64F, 0.5F});
    Report(1, {0.64F, 0.52F}, Direction::Down);
    Report(1, {0.64F, 0.54F}, Direction::Down);
    EXPECT_THAT(Told(1), ElementsAre("Move 0.52 Right"));
    std::vector<std::string> told;
    for (int step = 0; step < 5; ++step) {
        Wait(kStep);
        if (step == 4) {
            // `Told` shows no y, so the merged report's y is checked here, and before `Told`
            // empties the frames. It is 0.54 and not 0.52: the later of the two reports heading
            // down won.
            EXPECT_FLOAT_EQ(Echoes<protoPB::OpMove>(protoPB::Move).at(0).y(), 0.54F);
        }
        const auto news = Told(1);
        EXPECT_THAT(news, SizeIs(1)) << step;
        told.insert(told.end(), news.begin(), news.end());
    }
    EXPECT_THAT(told, ElementsAre("Move 0.54 Right", "Move 0.56 Right", "Move 0.58 Right", "Move 0.64 Stop",
                                  "Move 0.64 Down"));
    Wait(kStep);
    EXPECT_THAT(Told(1), IsEmpty());

    // Its own operation sends only the latest few of those that wait before it, the latest place last. A
    // second's silence lets five turns wait beyond the few.
    Wait(1s);
    sent.clear();
    const auto way = [](int report) { return report % 2 == 0 ? Direction::Down : Direction::Left; };
    float x = 0.64F;
    // The whole flood moves the character by 500 * 0.0002 = 0.1 cells, so the speed gives no cause
    // to refuse it and the queue alone is under test.
    for (int report = 0; report < 500; ++report) Report(1, {x -= 0.0002F, 0.54F}, way(report));
    ASSERT_THAT(Told(1), SizeIs(1));
    ASSERT_EQ(Role(1).moveQueue.Waiting(), kFewMovesWaiting + 5);
    Ask(1, protoPB::DropBomb, 0);
    // `Told` above has emptied the frames, so these are just the moves that the drop pushed out
    // ahead of itself. The older turns that waited beyond the few are given up.
    ASSERT_THAT(Echoes<protoPB::OpMove>(protoPB::Move), SizeIs(kFewMovesWaiting));
    EXPECT_FLOAT_EQ(Echoes<protoPB::OpMove>(protoPB::Move).back().x(), x);
    EXPECT_THAT(Told(1), Contains("DropBomb"));
    Wait(kStep);
    EXPECT_THAT(Told(1), IsEmpty());
}

TEST_F(RulesTest, AFloodOfTurnsIsSeenWithinAFewStepsOfItsPlaceAndTheStopThatEndsItSoon) {
    // However it began: after a walk, or after standing silent, which may have hidden turns.
    for (const bool walked : {true, false}) {
        SCOPED_TRACE(walked ? "after a walk" : "after standing silent");
        Open({std::string(12, '.')});
        Add(1, 0, 0);
        Add(2, 1, 11);
        Wait(1s);
        float x = 0.5F;
        // Builds up a normal rhythm of reports first, so that no silence comes before the flood.
        // With `walked` false the loop does not run at all.
        for (int report = 0; walked && report < 10; ++report) {
            Report(1, {x += 0.1F, 0.5F}, Direction::Right);
            Wait(kReportInterval);
        }
        if (!walked) Wait(6s);
        sent.clear();

        // A thousand reports a second for 3 s, each turning from the one before.
        std::map<float, int> takenAt;  ///< The step in which the server took each place.
        int mostBehind = 0;
        int mostBehindAfterASecond = 0;
        const int steps = static_cast<int>(3s / kStep);
        for (int step = 0; step <= steps; ++step) {
            const bool ends = step == steps;
            // Twenty reports in each step of 50 ms make the thousand a second. The extra last
            // round sends one stop instead.
            for (int report = 0; report < (ends ? 1 : 20); ++report) {
                const Direction way = ends              ? Direction::Stop
                                      : report % 2 == 0 ? Direction::Down
                                                        : Direction::Left;
                Report(1, {x += 0.0002F, 0.5F}, way);
                takenAt[x] = step;
            }
            const auto told = Echoes<protoPB::OpMove>(protoPB::Move);
            sent.clear();
            ASSERT_LE(told.size(), 1U) << "more than one a step";
            if (told.empty()) continue;
            ASSERT_TRUE(takenAt.contains(told[0].x())) << step;
            // One move goes out a step, so the number of steps that a place is behind shows how
            // long the queue ahead of it was.
            const int behind = step - takenAt.at(told[0].x());
            mostBehind = std::max(mostBehind, behind);
            if (step >= 1s / kStep) mostBehindAfterASecond = std::max(mostBehindAfterASecond, behind);
            Wait(kStep);
        }
        const int few = static_cast<int>(kFewMovesWaiting);
        EXPECT_LE(mostBehindAfterASecond, few + 1);
        // After a walk the short limit holds from the start. After a silence the queue may first
        // fill to its longest, and the check after one second shows that it has shrunk again by
        // then.
        EXPECT_LE(mostBehind, walked ? few + 1 : static_cast<int>(kMostMovesWaiting));

        // The stop that ends it reaches the others within 0.15 s.
        // The last step of the flood has already passed.
        Time stopTold = kStep;
        for (; stopTold <= 300ms; stopTold += kStep) {
            const auto told = Echoes<protoPB::OpMove>(protoPB::Move);
            sent.clear();
            if (!told.empty() && told.back().direction() == 0) break;
            Wait(kStep);
        }
        EXPECT_LE(stopTold, 150ms);
        // Long enough to drain the longest queue, so a move still waiting behind the stop would
        // show up here.
        Wait(kStep * static_cast<int>(kMostMovesWaiting));
        const auto after = Echoes<protoPB::OpMove>(protoPB::Move);
        EXPECT_THAT(after, IsEmpty());
        EXPECT_FLOAT_EQ(Role(1).position.x, x);
    }
}

TEST_F(RulesTest, AStopIsNeverLostWhileItIsTheLatest) {
    const auto turn = [](int report) { return report % 2 == 0 ? Direction::Down : Direction::Left; };
    // Each entry brings the move queue into another state before the stop arrives. It advances `x`
    // through the reference, so the stop that follows is always at a new place that can be told
    // from those before.
    const std::vector<std::pair<std::string, std::function<void(float&)>>> before{
        {"WhileOneWentInThisStep",
         [&](float& x) {
             Report(1, {x += 0.01F, 0.5F}, Direction::Right);
         }},
        {"BehindTheFewOfOneWay",
         [&](float& x) {
             for (int report = 0; report < 8; ++report) Report(1, {x += 0.01F, 0.5F}, Direction::Right);
         }},
        {"BehindTheFewTurning",
         [&](float& x) {
             for (int report = 0; report < 8; ++report) Report(1, {x += 0.01F, 0.5F}, turn(report));
         }},
        {"BehindAStop",
         [&](float& x) {
             for (int report = 0; report < 8; ++report) Report(1, {x += 0.01F, 0.5F}, turn(report));
             Report(1, {x += 0.01F, 0.5F});
         }},
        {"WhenTheMostWait",
         [&](float& x) {
             // The long silence earns the full allowance of hidden turns. Without it the queue
             // would hold fewer moves, and this case would not test the limit.
             Wait(10s);
             for (int report = 0; report < 100; ++report) Report(1, {x += 0.001F, 0.5F}, turn(report));
             ASSERT_EQ(Role(1).moveQueue.Waiting(), kMostMovesWaiting);
         }},
        {"AfterAnOperation",
         [&](float& x) {
             for (int report = 0; report < 8; ++report) Report(1, {x += 0.01F, 0.5F}, turn(report));
             Ask(1, protoPB::DropBomb, 0);
         }},
    };
    for (const auto& [name, fill] : before) {
        SCOPED_TRACE(name);
        Open({std::string(12, '.')});
        Add(1, 0, 0);
        Add(2, 1, 11);
        Wait(1s);
        float x = 0.5F;
        fill(x);
        Report(1, {x += 0.01F, 0.5F});
        // One step more than the most that can wait, so whatever is still unsent has gone out and
        // the last echo is final.
        Wait(kStep * static_cast<int>(kMostMovesWaiting + 1));
        const auto told = Echoes<protoPB::OpMove>(protoPB::Move);
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back().direction(), 0);
        EXPECT_FLOAT_EQ(told.back().x(), x);
    }
}

TEST_F(RulesTest, ASilenceKeepsTheTurnsThatItCanHaveHiddenAndNoMore) {
    // Beyond the first, which goes at once, and the few: one turn for each 0.2 s beyond a report interval.
    for (const auto& [silence, kept] : std::vector<std::pair<Time, std::size_t>>{
             {100ms, 0}, {300ms, 1}, {1s, 4}, {5s, 24}, {10s, kMostMovesWaiting - kFewMovesWaiting}}) {
        SCOPED_TRACE(silence.count());
        Open({std::string(12, '.')});
        Add(1, 0, 0);
        Add(2, 1, 11);
        Wait(1s);
        // Starts the silence at a known report, so that its length is the one in the table.
        Report(1, {0.5F, 0.5F});
        Wait(silence);
        sent.clear();
        // A burst of turns, all at once, as after a stall.
        std::vector<protoPB::OpMove> burst;
        // Each report turns from the one before, so none merges as a mere repeat, and its own x
        // identifies it. The 40 reports are more than the queue can hold.
        for (int report = 0; report < 40; ++report) {
            burst.push_back(MoveReport(report % 2 == 0 ? Direction::Right : Direction::Up, 3,
                                       {0.5F + 0.001F * static_cast<float>(report), 0.5F}));
            match->Operate(1, protoPB::Move, burst.back().SerializeAsString());
        }
        Wait(kStep * static_cast<int>(kMostMovesWaiting + 1));
        const auto told = Echoes<protoPB::OpMove>(protoPB::Move);
        // One at once, then the few, then the turns allowed for the silence. For 5 s that is 24,
        // since 24 * 0.2 s = 4.8 s fits beside a report interval and a 25th would fill all 5 s.
        // For 10 s the length of the queue is the limit.
        const std::size_t first = 1 + kFewMovesWaiting + kept;
        ASSERT_THAT(told, SizeIs(first));
        // In order as they came, and the last with the latest place.
        for (std::size_t move = 0; move + 1 < first; ++move) EXPECT_FLOAT_EQ(told[move].x(), burst[move].x());
        EXPECT_FLOAT_EQ(told.back().x(), burst.back().x());
    }
}

TEST_F(RulesTest, EveryKindOfSkillStartIsToldAfterItsUsersWaitingMove) {
    // Sprint, thrown hat, flash, invincibility, assassination, disguise and barrier.
    for (const auto type : {protoPB::RTHuman, protoPB::RTOldMan, protoPB::RTThor, protoPB::RTChGirl,
                            protoPB::RTNinjia, protoPB::RTWuKong, protoPB::RTEngineer}) {
        SCOPED_TRACE(EnumName(type));
        Open({std::string(12, '.')});
        Add(1, 0, 0, 2, type);
        Add(2, 1, 11);
        Wait(1s);
        sent.clear();
        // The second report of the step waits, and the skill starts before the next step.
        Report(1, {0.6F, 0.5F}, Direction::Right);
        Report(1, {0.7F, 0.5F}, Direction::Right);
        UseSkill(1, Direction::Right);
        const std::vector<std::string> told = Told(1);
        // Splits what was told at the skill's start: the waiting move must come before it, and
        // nothing may come after it in the same step.
        const auto start = std::find(told.begin(), told.end(), "OpSkill");
        ASSERT_NE(start, told.end()) << testing::PrintToString(told);
        EXPECT_THAT(std::vector(told.begin(), start), Contains("Move 0.7 Right"));
        EXPECT_THAT(std::vector(start + 1, told.end()), IsEmpty());
        Wait(kStep);
        // The place that waited must not be sent again after the skill. Other moves are allowed,
        // since a skill that makes the character jump may give it a new place.
        EXPECT_THAT(Told(1), Not(Contains(AnyOf("Move 0.6 Right", "Move 0.7 Right"))));
    }
}

TEST_F(RulesTest, ReportsBeyondAWallOrCrateAreRefusedButTheWayRoundItsCornerIsNot) {
    Open({"...", ".#.", ".x.", "..."});
    Add(1, 0, 3);
    Stand(1, 3);
    Report(1, {0.9F, 1.5F}, Direction::Right);
    // Near enough for the speed, but on the far side of the wall, and then of the crate.
    Wait(400ms);
    // From 0.9 to 2.1 is 1.2 cells, just what 400 ms at 3 cells a second allows, so the wall in
    // between must be the reason for the refusal.
    Report(1, {2.1F, 1.5F}, Direction::Right);
    Report(1, {0.9F, 2.5F}, Direction::Down);
    Wait(400ms);
    Report(1, {2.1F, 2.5F}, Direction::Right);
    EXPECT_EQ(Role(1).refusedReports, 2);
    EXPECT_FLOAT_EQ(Role(1).position.x, 0.9F);

    // Up past the wall's corner and then right: the straight line between the reports cuts the corner.
    Wait(1s);
    Report(1, {0.9F, 1.1F}, Direction::Up);
    // The straight line from (0.9, 1.1) to (1.1, 0.9) goes through (1, 1), the corner of the wall.
    // An honest client that turns between two reports produces such a pair, so it must pass.
    Report(1, {1.1F, 0.9F}, Direction::Right);
    EXPECT_EQ(State().CellOf(Role(1)), 1);
    EXPECT_EQ(Role(1).refusedReports, 2);
}

/// A walk on its own map, from cell 0.
struct Way {
    std::string name;
    std::vector<std::string> rows;
    std::vector<Leg> legs;
};

// Opens two cells in each row, one of them below the row before, so the way turns at each cell.
// For size 3 the rows are "..#", "#.." and "##.". The last row has no cell to its right, hence the
// check.
std::vector<std::string> Staircase(int size) {
    std::vector<std::string> rows(size, std::string(size, '#'));
    for (int step = 0; step < size; ++step) {
        rows[step][step] = '.';
        if (step + 1 < size) rows[step][step + 1] = '.';
    }
    return rows;
}

// Each pair of legs moves one cell along x and one along y, so ten steps end in column 10 of row
// 10. Up raises y, and since row 0 is y = 0 that leads down the picture.
std::vector<Leg> StaircaseLegs(int steps) {
    std::vector<Leg> legs;
    for (int step = 0; step < steps; ++step) {
        legs.push_back({Direction::Right, 1});
        legs.push_back({Direction::Up, 1});
    }
    return legs;
}

/// Up a staircase, with a pause at its third corner.
std::vector<Leg> PausingStaircaseLegs() {
    std::vector<Leg> legs = StaircaseLegs(6);
    // The pause goes in after Right, Up and Right, where the next leg would turn again.
    legs.insert(legs.begin() + 3, {Direction::Stop, 0.3F});
    return legs;
}

const std::string kLane(40, '.');
// Ten cells right and eight up end exactly in the last open cell, column 10 of row 8.
const std::vector<std::string> kCorner = {"...........", "##########.", "##########.",
                                          "##########.", "##########.", "##########.",
                                          "##########.", "##########.", "##########."};

class StallTest : public RulesTest, public testing::WithParamInterface<std::tuple<Way, Time>> {};

TEST_P(StallTest, HonestWalkerIsShownWhereItsClientStandsOnceItsReportsAreIn) {
    const auto& [way, stall] = GetParam();
    Open(way.rows);
    Add(1, 0, 0);
    Wait(1s);
    LaggedClient& client = Lagged(1);
    client.legs.assign(way.legs.begin(), way.legs.end());
    // The walk is already under way when the stall begins, so reports from before, during and
    // after it are all put to the rules.
    client.stallFrom = State().now + 1s;
    client.stallUntil = client.stallFrom + stall;
    RunClients([&] {
        // Whenever nothing is held up, the others see it within a report's walk of where it is.
        if (client.IsClear()) {
            EXPECT_LE(Distance(Role(1).position, client.Position()), 0.4F) << State().now.count();
        }
    });
    // The last of them go within a few steps.
    Wait(kStep * static_cast<int>(kMostMovesWaiting));
    // However long the stall, no report of an honest walk may be refused, even when several
    // seconds of walking arrive together.
    EXPECT_EQ(Role(1).refusedReports, 0);
    // Every turn and stop, in order.
    EXPECT_EQ(Ways(Echoes<protoPB::OpMove>(protoPB::Move)), Ways(client.Reported()));
    const auto shown = Echoes<protoPB::OpMove>(protoPB::Move).back();
    EXPECT_FLOAT_EQ(shown.x(), client.Position().x);
    EXPECT_FLOAT_EQ(shown.y(), client.Position().y);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StallTest,
    testing::Combine(
        testing::Values(Way{"Straight", {kLane}, {{Direction::Right, 24}}},
                        Way{"RoundACorner", kCorner, {{Direction::Right, 10}, {Direction::Up, 8}}},
                        Way{"UpAStaircaseBetweenPillars", Staircase(12), StaircaseLegs(10)},
                        Way{"UpAStaircasePausingAtACorner", Staircase(12), PausingStaircaseLegs()},
                        Way{"StoppingMeanwhile",
                            {kLane},
                            {{Direction::Right, 6}, {Direction::Stop, 2}, {Direction::Right, 9}}},
                        Way{"StandingThenWalkingMeanwhile",
                            {kLane},
                            {{Direction::Right, 3}, {Direction::Stop, 1}, {Direction::Right, 15}}}),
        testing::Values(500ms, 1500ms, 3s, 5s)),
    [](const auto& info) {
        // The name must consist of letters, digits and underscores and be unique in the suite, so
        // the walk and the length of its stall are joined, as in StraightAfter500ms.
        return std::get<0>(info.param).name + "After" + std::to_string(std::get<1>(info.param).count()) +
               "ms";
    });

/// A walk that no honest client makes, and how far along the lane its character may be taken at most.
struct Cheat {
    std::string name;
    std::string lane;
    std::vector<Leg> legs;
    float farthest;
    float clockRate = 1;
};

/// Where along the lane an honest walker from cell 0 could be after so many seconds, with every allowance.
constexpr float HonestReach(float seconds) {
    // Starts from 0.5, the centre of cell 0. For the 38 cells at twice the speed, walked in 38 / 6
    // = 6.3 s, this gives 0.5 + 3 * 7.4 = 22.8 before the slacks, well short of the 38.5 that the
    // client claims.
    return 0.5F + 3 * kMoveSpeedSlack * (seconds + 1.1F) + kReportSlack;
}

class CheatTest : public RulesTest, public testing::WithParamInterface<Cheat> {};

TEST_P(CheatTest, IsRefusedAndTheOthersNeverSeeItBeyondAnHonestWalk) {
    const Cheat& cheat = GetParam();
    Open({cheat.lane});
    Add(1, 0, 0);
    Wait(1s);
    LaggedClient& client = Lagged(1);
    client.legs.assign(cheat.legs.begin(), cheat.legs.end());
    client.clockRate = cheat.clockRate;
    // Checked at every step and not just at the end, as a character that is taken too far for a
    // moment has already been shown there.
    RunClients([&] { EXPECT_LE(Role(1).position.x, cheat.farthest) << State().now.count(); });
    EXPECT_GT(Role(1).refusedReports, 0);
}

// With an obstacle in cell 4, its near edge x = 4 is the limit. The client that blinks has stopped
// at 0.5 + 2 = 2.5, so its allowance counts from there.
INSTANTIATE_TEST_SUITE_P(
    Cheats, CheatTest,
    testing::Values(
        Cheat{"ThroughAWall", "....#.....", {{Direction::Right, 8}}, 4},
        Cheat{"ThroughACrate", "....x.....", {{Direction::Right, 8}}, 4},
        Cheat{"HalfAgainAsFastForTenSeconds", kLane, {{Direction::Right, 38, 1.5F}}, HonestReach(10)},
        Cheat{"TwiceAsFast", kLane, {{Direction::Right, 38, 2}}, HonestReach(38.0F / 6)},
        // Halfway between two pings, when half an interval might otherwise count as a walk. Its next report
        // may be taken there, as any report may be up to an interval ahead when reports come bunched.
        Cheat{"BlinkAfterStanding",
              kLane,
              {{Direction::Right, 2}, {Direction::Stop, 1.8F}, {Direction::Right, 2, 100}},
              2.5F + 3 * kMoveSpeedSlack * 1.1F + kReportSlack},
        Cheat{
            "TwiceAsFastByAClockThatSaysSo", kLane, {{Direction::Right, 38, 2}}, HonestReach(38.0F / 6), 2}),
    [](const auto& info) { return info.param.name; });

TEST_F(RulesTest, WalkerWhoseClientCannotHaveSeenABarrierRiseIsTakenIntoItButOneThatHasIsNot) {
    struct Case {
        Time roundTrip;
        float risesAt;  ///< Where the walker's client is when the barrier rises in cell 6.
        bool stopsOnHearing;
    };
    // At 4 cells a second the client goes on until the news arrives half a round trip later: 5.85
    // + 4 * 0.05 and 5.45 + 4 * 0.15 are both 6.05, just inside cell 6. In the last case it has
    // three cells of warning and walks on regardless.
    for (const Case& test : {Case{100ms, 5.85F, true}, Case{300ms, 5.45F, true}, Case{100ms, 3, false}}) {
        SCOPED_TRACE(test.roundTrip.count());
        Open({"........"});
        Add(1, 0, 0);
        Add(2, 1, 7, 2, protoPB::RTEngineer);
        // Three pickups take the speed from 3 to 3.4, 3.8 and then 4, its maximum. They come
        // before the client is made, since it takes over the speed that its character has at that
        // moment.
        for (int buff = 0; buff < 3; ++buff) {
            LayBuff(0, protoPB::BBSpeed);
            Ask(1, protoPB::PickUpBuff, 0);
        }
        // Otherwise the next case would get back the client of the last one, with its old clock,
        // place and latency.
        clients.clear();
        LaggedClient& client = Lagged(1);
        ASSERT_FLOAT_EQ(Role(1).Speed(), 4);
        client.latency = test.roundTrip / 2;
        client.legs = {{Direction::Right, 6.4F}};
        while (client.Position().x < test.risesAt) RunFor(client, kStep);
        UseSkill(2, Direction::Left);
        ASSERT_EQ(State().grid.At(6), Tile::Barrier);
        // Half a round trip is the time the news of the barrier needs to reach the client, and an
        // honest one stops there.
        RunFor(client, test.roundTrip / 2);
        if (test.stopsOnHearing) client.legs.clear();
        RunClients();
        if (test.stopsOnHearing) {
            EXPECT_EQ(Role(1).refusedReports, 0);
            EXPECT_EQ(State().CellOf(Role(1)), 6);
        } else {
            EXPECT_GT(Role(1).refusedReports, 0);
            EXPECT_LT(Role(1).position.x, 6);
        }
    }
}

TEST_F(RulesTest, PickupsNeedContactAndRaiseValuesUpToTheirMax) {
    Open({"....."});
    Add(1, 0, 0);
    LayBuff(3, protoPB::BBPower);
    // Cell 3 is out of reach from cell 0, so the buff stays. Below, the buffs lie in the
    // neighbouring cell 1 and can be taken.
    Ask(1, protoPB::PickUpBuff, 3);
    EXPECT_THAT(State().buffs, SizeIs(1));

    for (int i = 0; i < 4; ++i) {
        for (const auto buff : {protoPB::BBSpeed, protoPB::BBPower, protoPB::BBMaxCount}) {
            LayBuff(1, buff);
            Ask(1, protoPB::PickUpBuff, 1);
            // The first request has taken the buff, so the repeat must do nothing: 4 rounds of 3
            // buffs give 12 pickups and not 24. Buffs taken at the maximum still count as pickups.
            Ask(1, protoPB::PickUpBuff, 1);
        }
    }
    const auto pickups = Echoes<protoPB::PickBombBuffPropRes>(protoPB::PickUpBuff);
    ASSERT_THAT(pickups, SizeIs(12));
    EXPECT_EQ(pickups.front().propertys().ShortDebugString(), "Speed: 3.4 Power: 2 MaxDrop: 2");
    EXPECT_EQ(pickups.back().propertys().ShortDebugString(), "Speed: 4 Power: 3 MaxDrop: 3");
}

TEST_F(RulesTest, TeammateRescuesAndRivalKills) {
    Open({"........."});
    Add(1, 0, 0);
    Add(2, 0, 7);
    Add(3, 1, 8);
    BombAndReturn(3, 1);
    Wait(kFuse + 1s);
    // The neighbouring cell is not enough for a rescue, which comes once the team mate stands in
    // the same cell.
    Stand(2, 1);
    Wait(kStep);
    EXPECT_EQ(Role(1).life, Life::Trapped);
    Stand(2, 0);
    Wait(kStep);
    EXPECT_EQ(Events<protoPB::OnRedCorssRes>(protoPB::Evt_OpRedCross).at(0).ShortDebugString(),
              "Err: SE_NoneErr RoleState { TargetRole: 1 }");

    Stand(2, 7);
    BombAndReturn(3, 1);
    Wait(kFuse);
    Stand(3, 0);
    Wait(kStep);
    EXPECT_EQ(Role(1).life, Life::Dead);
    EXPECT_THAT(State().knockouts, ElementsAre(Pair(1, 1)));
}

TEST_F(RulesTest, TrappedCharacterDiesScattersItsBuffsAndComesBackAtHome) {
    Open({".#..#."});
    Add(1, 0, 5);
    Stand(1, 2);
    for (const auto buff : {protoPB::BBSpeed, protoPB::BBPower}) {
        LayBuff(2, buff);
        Ask(1, protoPB::PickUpBuff, 2);
    }
    Ask(1, protoPB::DropBomb, 2);
    // One step before the 5 s in the trap are over, so the next step brings the death.
    Wait(kFuse + 5s - kStep);
    // A trapped character cannot walk away: the death is still placed in cell 2. Cells 2 and 3 lie
    // between walls, and its own bomb has trapped it.
    Report(1, State().grid.Centre(0));
    EXPECT_EQ(Role(1).life, Life::Trapped);
    Wait(kStep);
    const auto death = Events<protoPB::GERoleDead>(protoPB::Evt_RoleDead).at(0);
    EXPECT_EQ(death.gid(), 2);
    ASSERT_THAT(death.props(), SizeIs(2));
    for (const auto& buff : death.props()) EXPECT_EQ(State().grid.At(buff.gid()), Tile::Floor);
    EXPECT_THAT(State().buffs, SizeIs(2));
    // It fell to its own bomb, and nobody is credited with a knockout for that.
    EXPECT_THAT(State().knockouts, IsEmpty());

    Wait(10s - kStep);
    EXPECT_EQ(Role(1).life, Life::Dead);
    Wait(kStep);
    EXPECT_EQ(Events<protoPB::GERelive>(protoPB::Evt_RoleRelive).at(0).gid(), 5);
    // Back to the values it started with, as the buffs it had picked up were scattered at its
    // death.
    EXPECT_EQ(Role(1).Properties().ShortDebugString(), "Speed: 3 Power: 2 MaxDrop: 2");
}

TEST_F(RulesTest, TutorialPlayerBackFromAKnockoutIsSparedBySparringBlastsForAWhile) {
    Open({"......"}, protoPB::GTTutorial);
    Add(1, kTutorialTeam, 0);
    Add(2, 1, 5);
    BombAndReturn(2, 1);
    Wait(kFuse + kTrappedTime + kReliveTime);
    ASSERT_THAT(Events<protoPB::GERelive>(protoPB::Evt_RoleRelive), SizeIs(1));

    // Laid right after the comeback, so the blast falls within the grace.
    BombAndReturn(2, 1);
    Wait(kFuse);
    EXPECT_EQ(Role(1).life, Life::Alive);
    Ask(1, protoPB::DropBomb, 0);  // Its own blast is another matter.
    Wait(kFuse);
    EXPECT_EQ(Role(1).life, Life::Trapped);
    Wait(kTrappedTime + kReliveTime);

    // The second comeback starts a new grace, which must run out before the same bomb can trap the
    // player again.
    Wait(kComebackGrace);
    BombAndReturn(2, 1);
    Wait(kFuse);
    EXPECT_EQ(Role(1).life, Life::Trapped);
}

TEST_F(RulesTest, HatSlowsItsCarrierWhoDropsItWhenTrappedOrLeaving) {
    Open({"A......B", "........"});
    Add(1, 0, 0);
    Add(2, 1, 15);
    Add(3, 0, 8);
    Wait(kStep);
    Stand(1, 7);
    Wait(kStep);
    // The sprint must not lift the hat's slowness: the effects checked at the end carry 2.1, the
    // carrier's speed, both at the start and at the end of the skill.
    UseSkill(1, Direction::Up);
    Stand(1, 4);
    BombAndReturn(2, 3);
    Wait(kFuse + kStep);
    // The hat from cell 7 now lies in cell 4, where its carrier was trapped. The pile in cell 0 is
    // untouched, although the first character, of the same team, began on it.
    EXPECT_THAT(State().hats, ElementsAre(Pair(0, 1), Pair(4, 1)));
    Stand(2, 4);
    Wait(kStep);
    Stand(2, 5);
    match->Remove(2);

    std::vector<std::string> changes;
    for (const auto& hat : Events<protoPB::GEOpHat>(protoPB::Evt_OpHat))
        changes.push_back(hat.ShortDebugString());
    EXPECT_THAT(changes,
                ElementsAre("OpRole: 1 IsPickUp: true GID: 7 NewSpeed: 2.1", "OpRole: 1 GID: 4 NewSpeed: 3",
                            "OpRole: 2 IsPickUp: true GID: 4 NewSpeed: 2.1", "OpRole: 2 GID: 5 NewSpeed: 3"));
    EXPECT_THAT(SkillEffects<protoPB::SkillPropertyEffect>(), testing::Each("Property: EPSpeed Value: 2.1"));
}

TEST_F(RulesTest, LastTwoWhoGoDownTogetherDraw) {
    Open({"..#..."}, protoPB::GTMelee);
    Add(1, 0, 0);
    Add(2, 1, 3);
    Add(3, 2, 5);
    Ask(1, protoPB::DropBomb, 0);
    // The first character goes down a second before the other two and therefore loses. Their bombs
    // in cells 3 and 5 reach each other with a power of 2, so both are trapped in the same blast.
    Wait(1s);
    Ask(2, protoPB::DropBomb, 3);
    Ask(3, protoPB::DropBomb, 5);
    Wait(kFuse + kTrappedTime + kResultDelay);
    ASSERT_TRUE(match->IsOver());
    EXPECT_EQ(match->RewardOf(0).gold, kLossReward.gold);
    EXPECT_EQ(match->RewardOf(1).gold, kDrawReward.gold + kKnockoutReward.gold);
    EXPECT_EQ(match->RewardOf(2).gold, kDrawReward.gold + kKnockoutReward.gold);
}

TEST_F(RulesTest, WinnerCannotDieOnceTheMatchIsDecided) {
    Open({"..#..."}, protoPB::GTMelee);
    Add(1, 0, 0);
    Add(2, 1, 3);
    Ask(1, protoPB::DropBomb, 0);
    Wait(1s);
    Ask(2, protoPB::DropBomb, 3);
    // The first is trapped at 2.5 s and dies at 7.5 s, which decides the match. The second is
    // trapped at 3.5 s and would have died at 8.5 s, but is spared.
    Wait(20s);
    EXPECT_THAT(Events<protoPB::GERoleDead>(protoPB::Evt_RoleDead), SizeIs(1));
    EXPECT_EQ(match->RewardOf(1).gold, kWinReward.gold);
}

TEST_F(RulesTest, SprintEndsAtTheSpeedGainedMeanwhileAndCoolsDown) {
    Open({"..."});
    Add(1, 0, 0);
    UseSkill(1, Direction::Up);
    LayBuff(0, protoPB::BBSpeed);
    Ask(1, protoPB::PickUpBuff, 0);
    // A second before the cooldown ends the skill is still refused, so there is one start and one
    // end below. The next try, 0.1 s before the end, is accepted.
    Wait(Time(Role(1).pawn.skill().colddown()) - 1s);
    UseSkill(1, Direction::Up);
    EXPECT_THAT(SkillEffects<protoPB::SkillPropertyEffect>(),
                ElementsAre("Property: EPSpeed Value: 5", "Property: EPSpeed Value: 3.4"));
    Wait(900ms);  // When the client's button comes back.
    UseSkill(1, Direction::Up);
    EXPECT_TRUE(Role(1).skill);
}

TEST_F(RulesTest, InvincibilitySurvivesABlastAndADisguiseEndsInOne) {
    Open({"..."});
    Add(1, 0, 0, 2, protoPB::RTChGirl);
    Add(2, 1, 2, 2, protoPB::RTWuKong);
    Ask(1, protoPB::DropBomb, 0);
    // The bomb goes off 2.5 s after it was laid, so both skills start before the blast and are
    // half a second old when it comes. The disguise ends in it, before the invincibility runs out,
    // which gives the order of the last two effects.
    Wait(2s);
    UseSkill(1, Direction::Up);
    UseSkill(2, Direction::Up);
    Wait(2s);
    EXPECT_EQ(Role(1).life, Life::Alive);
    EXPECT_EQ(Role(2).life, Life::Trapped);
    EXPECT_THAT(SkillEffects<protoPB::SkillStateEffect>(),
                ElementsAre("ToState: StateExInvincible", "ToState: StateExChange",
                            "FromState: StateExChange", "FromState: StateExInvincible"));
}

TEST_F(RulesTest, JumpsLandOnFreeCellsAndOutliveAReportFromTheOldPlace) {
    Open({".x.#..#..", "########."});
    Add(1, 0, 0, 2, protoPB::RTThor);
    Add(2, 1, 17, 2, protoPB::RTNinjia);
    Add(3, 1, 8);
    // To the left is the edge of the map, so this has no effect and leaves the skill ready for the
    // next request.
    UseSkill(1, Direction::Left);
    UseSkill(1, Direction::Right);
    Report(1, State().grid.Centre(0));
    EXPECT_EQ(State().CellOf(Role(1)), 2);
    Wait(1s);
    Stand(1, 4);
    // The rival stands in cell 4 with a wall on its left in cell 3, so cell 5 is the free place
    // beside it.
    UseSkill(2, Direction::Up);
    Wait(kStep);
    EXPECT_THAT(SkillEffects<protoPB::SkillNewPosEffect>(),
                ElementsAre("GID: 2", "GID: 5", "GID: 2", "GID: 5"));
}

TEST_F(RulesTest, JumperIsTakenFromItsLandingAfterLateReportsFromNearTheOldPlace) {
    Open({"........"});
    Add(1, 0, 2, 2, protoPB::RTThor);
    Add(2, 1, 5);
    Stand(1, 2);
    Wait(1s);
    UseSkill(1, Direction::Right);
    ASSERT_EQ(State().CellOf(Role(1)), 4);
    // It walks on at 3 cells a second, and hears of the jump only after 200 ms.
    for (const float x : {2.8F, 3.1F, 4.8F, 5.1F, 5.4F, 5.7F, 6.0F}) {
        Wait(100ms);
        Report(1, {x, 0.5F}, Direction::Right);
    }
    EXPECT_EQ(Role(1).refusedReports, 0);
    EXPECT_FLOAT_EQ(Role(1).position.x, 6.0F);

    // Over a round trip of 300 ms, late reports from its way to a rival that it appears beside fit from
    // there.
    Open({std::string(14, '.')});
    Add(1, 0, 2, 2, protoPB::RTNinjia);
    Add(2, 1, 6);
    Wait(1s);
    LaggedClient& client = Lagged(1);
    // The round trip equals the time that the server allows for hearing of a jump, so this tests
    // the limit itself.
    client.latency = kHearingTime / 2;
    client.legs = {{Direction::Right, 6}};
    RunFor(client, 500ms);
    UseSkill(1, Direction::Right);
    const Point landing = Role(1).position;
    RunFor(client, client.latency);
    // The client learns of the jump one latency after it happened. The reports that it sent until
    // then still come from its old way and must not be refused.
    client.MoveTo(landing);
    RunClients();
    EXPECT_EQ(Role(1).refusedReports, 0);
    EXPECT_FLOAT_EQ(Role(1).position.x, client.Position().x);
}

TEST_F(RulesTest, JumpsLandWhereNobodyStands) {
    Open({"......", "......"});
    Add(1, 0, 0, 2, protoPB::RTThor);
    Add(2, 1, 11, 2, protoPB::RTNinjia);
    Add(3, 1, 3);
    Add(4, 1, 8);
    UseSkill(1, Direction::Right);
    UseSkill(2, Direction::Up);
    std::vector<std::string> landings;
    for (const auto& start : Echoes<protoPB::SkillNewPosEffect>(protoPB::OpSkill))
        landings.push_back(start.ShortDebugString());
    // The first jump ends in cell 2, short of the character in 3. The second goes beside it, where
    // 3 and 8 are taken, so 1 is left.
    EXPECT_THAT(landings, ElementsAre("GID: 2", "GID: 1"));
}

TEST_F(RulesTest, BarrierStopsBlastsAndGoesWithItsBuilder) {
    Open({"....."});
    Add(1, 0, 1, 2, protoPB::RTEngineer);
    Add(2, 1, 0, 3);
    UseSkill(1, Direction::Left);  // Somebody stands there.
    UseSkill(1, Direction::Right);
    // Without the barrier in cell 2, a power of 3 from cell 3 would reach both characters, in
    // cells 1 and 0.
    BombAndReturn(2, 3);
    Wait(kFuse);
    EXPECT_THAT(Blasts().at(0).frezzeroles(), IsEmpty());
    match->Remove(1);
    EXPECT_TRUE(State().IsFree(2));
    EXPECT_THAT(SkillEffects<protoPB::SkillSpawnEffect>(),
                ElementsAre("GID: 2 Direction: 4", "GID: 2 Direction: 4"));
}

TEST_F(RulesTest, ThrownHatSlowsTheNearestRivalUntilItEndsOrTheRivalLeaves) {
    Open({"......"});
    Add(1, 0, 0, 2, protoPB::RTOldMan);
    Add(2, 0, 1);
    Add(3, 1, 5);
    Add(4, 1, 3);
    UseSkill(1, Direction::Up);
    Wait(Time(Role(1).pawn.skill().colddown()));
    // The team mate in cell 1 is nearer but is passed over, and of the two rivals the one in cell
    // 3 is hit. Its speed drops from 3 to 1.5 and returns when the skill ends.
    EXPECT_THAT(SkillEffects<protoPB::SkillDropHatEffect>(),
                ElementsAre("TargetRole: 4 Speed: 1.5", "TargetRole: 4 Speed: 3"));
    UseSkill(1, Direction::Up);
    match->Remove(4);
    EXPECT_FALSE(Role(1).skill);
}

TEST_F(RulesTest, EveryCharacterCanHideFromAFirstBombOnEveryStartCell) {
    for (const auto type : {protoPB::GTMelee, protoPB::GTTeam, protoPB::GTHat, protoPB::GTTutorial}) {
        const Mode& shipped = *tables.FindMode(type);
        const Grid grid(shipped.layout);
        EXPECT_EQ(grid.At(0), Tile::Floor);
        for (const auto& starts : shipped.config.roleinitpos()) {
            for (const Cell start : starts.gids()) {
                // A shelter is around a corner, so that no power reaches it.
                const auto lane = grid.ReachOf(start, 2).flames;
                // All that a bomb on the start cell could reach with a very high power. These
                // cells are taken out of the shelters below, even if they lie beside the lane.
                const auto inLine = grid.ReachOf(start, 99).flames;
                std::set<Cell> shelters;
                for (const Cell cell : lane) {
                    // Flames stop at walls and crates, so the cells next to the lane found this
                    // way can be walked to without breaking a crate first.
                    for (const Cell next : grid.ReachOf(cell, 1).flames) shelters.insert(next);
                }
                for (const Cell cell : inLine) shelters.erase(cell);
                EXPECT_TRUE(grid.At(start) == Tile::Floor && !shelters.empty())
                    << EnumName(type) << " " << start;
            }
        }
    }
}

}  // namespace
}  // namespace server
