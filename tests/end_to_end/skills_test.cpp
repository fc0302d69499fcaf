#include "end_to_end/end_to_end_test.h"
#include "end_to_end/match_view.h"

namespace {

using server::Direction;

/// The client's player and a rival both play the character, so each skill is seen from both sides.
class PlayedSkillTest : public EndToEndTest, public testing::WithParamInterface<protoPB::ERoleType> {
protected:
    /// Everything that a skill can change on the screen.
    static std::string Seen(int user) { return ClientView() + std::to_string(OnClient(user).GetGID()); }

    /// Away from the map's edge, where there is no room to jump or to build.
    void FaceUp() {
        keyboard.Steer(Direction::Up);
        RunFrames();
        keyboard.Steer(Direction::Stop);
        RunFrames();
    }

    void ExpectEffectAndEnd(int user, const std::function<void()>& use) {
        const std::string before = Seen(user);
        const std::string atRest = ClientView();
        use();
        RunFrames(3);
        EXPECT_NE(Seen(user), before) << "player " << user;
        ExpectAgreement();
        Await("the skill's end", [&] { return !OnServer(user).skill; });
        ExpectAgreement();
        EXPECT_EQ(ClientView(), atRest);
    }
};

TEST_P(PlayedSkillTest, TakesEffectAndEnds) {
    LogInAs(GetParam());
    WirePlayer& rival = AddOther();
    Host(protoPB::GTMelee, {GetParam()});
    ExpectEffectAndEnd(rival.Number(), [&] { rival.UseSkill(Direction::Down); });
    Put(rival, OnServer(rival.Number()).home);
    ExpectAgreement();

    FaceUp();
    ExpectEffectAndEnd(Me(), [&] { TapKey(engine::Key::Q); });
}

/// Over a slow link both ways, the rival's skill meets the client's walk, and then the client's own does.
TEST_P(PlayedSkillTest, AgreesUnderLagWhileWalking) {
    using namespace std::chrono_literals;
    LogInAs(GetParam());
    WirePlayer& rival = AddOther();
    lockstep.SetLag({150ms, 50ms});
    Host(protoPB::GTMelee, {GetParam()});

    // The client walks along its start's row, and the rival, just beside that row, acts towards it.
    Put(rival, 17);
    keyboard.Steer(Direction::Right);
    Await("the walk along the row", [] { return OnClient(Me()).Self().Position().x > 0.6f; });
    rival.UseSkill(Direction::Down);
    ASSERT_TRUE(OnServer(rival.Number()).skill) << "the rival's skill did not start";
    RunSeconds(1);
    keyboard.Steer(Direction::Stop);
    ExpectAgreement();
    Await("the rival's skill to end", [&] { return !OnServer(rival.Number()).skill; });
    ExpectAgreement();

    // Its own, on the way up from the start.
    Put(rival, OnServer(rival.Number()).home);
    WalkTo(0);
    keyboard.Steer(Direction::Up);
    RunFrames(6);
    TapKey(engine::Key::Q);
    RunSeconds(1);
    EXPECT_GT(OnServer(Me()).skillReadyAt.count(), 0) << "the skill was not used";
    keyboard.Steer(Direction::Stop);
    ExpectAgreement();
    Await("the skill's end", [&] { return !OnServer(Me()).skill; });
    ExpectAgreement();
}

TEST_P(PlayedSkillTest, ButtonComesBackJustAfterTheServerIsReady) {
    LogInAs(GetParam());
    AddOther();
    Host(protoPB::GTMelee);
    FaceUp();
    Press("Skill");
    Await("the skill button", [&] { return CanPress("Skill"); });
    const server::Time late = Arena().now - OnServer(Me()).skillReadyAt;
    EXPECT_THAT(late.count(), testing::AllOf(testing::Ge(0), testing::Lt(1000)));
}

INSTANTIATE_TEST_SUITE_P(Every, PlayedSkillTest,
                         testing::Values(protoPB::RTHuman, protoPB::RTOldMan, protoPB::RTThor,
                                         protoPB::RTChGirl, protoPB::RTNinjia, protoPB::RTWuKong,
                                         protoPB::RTEngineer),
                         [](const auto& test) { return EnumName(test.param); });

}  // namespace
