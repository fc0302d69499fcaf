/*
 * Times the worst frame around each event that a match meets for the first time. FirstUses speaks
 * for the server: Operation and Event turn text into a message and send it, and Report lets the
 * client play on, prints the longest frame and empties the record for the next event. A thing is
 * new only once in a process, and later steps build on the state that earlier ones leave, so
 * Blast, Skills and Boxes each run once, in that order.
 */
#include "bench/client/scenarios.h"
#include "bench/client/timed_client.h"
#include "bench/figures.h"
#include "match/characters/role.h"
#include "match/scene/game_scene.h"

namespace bench {
namespace {

// The last player. It has the same character as the local one, and PlayerOfType returns the first
// match, so Skills never picks it.
constexpr int kRival = TimedClient::kPlayerCount;

class FirstUses {
public:
    /// All stand in the clearing of the real melee map, in sight of each other.
    explicit FirstUses(std::string pictureFolder) : pictureFolder(std::move(pictureFolder)) {
        // The cells go to the players in order: the local player stands on 96 and kRival on 113,
        // the cell that Blast names when it freezes, kills and revives that player.
        client.EnterMatch("Melee", {96, 80, 81, 83, 84, 110, 111, 113});
        Report("opening");
    }

    void Blast() {
        // Cell 95 is beside a crate.
        Operation<protoPB::OpDropBomb>(kRival, protoPB::DropBomb, "GID: 95");
        // The frames in which the bomb lies there count towards the figure of the blast.
        client.RunSeconds(0.3f);
        Event<protoPB::GEBombExplosion>(protoPB::Evt_BombExplosion, fmt::format(R"(
            Bombs: 95 FrezzeRoles {{ RoleID: {} GID: 113 }} BombBuffProps {{ Buff: BBSpeed GID: 94 }}
            BombBuffProps {{ Buff: BBPower GID: 98 }} BombBuffProps {{ Buff: BBMaxCount GID: 99 }})",
                                                                                kRival));
        Report("blast");
        // Cell 94 is one of the three on which the blast has just left a buff.
        Operation<protoPB::PickBombBuffPropRes>(
            TimedClient::kLocalPlayer, protoPB::PickUpBuff,
            "Success: true GID: 94 Propertys { Speed: 4 Power: 2 MaxDrop: 3 }");
        Report("pickup");
        Event<protoPB::GERoleDead>(protoPB::Evt_RoleDead, fmt::format("RoleID: {} GID: 113", kRival));
        Report("death");
        Event<protoPB::GERelive>(protoPB::Evt_RoleRelive, fmt::format("RoleID: {} GID: 113", kRival));
        Report("revival");
    }

    void Skills() {
        // The local player is the RTHuman, so this key press stands in for the UseSkill call that
        // Skill makes for the others.
        Tap(SDL_SCANCODE_Q);
        Skill<protoPB::SkillPropertyEffect>(protoPB::RTHuman, "Property: EPSpeed Value: 5");
        Skill<protoPB::SkillDropHatEffect>(protoPB::RTOldMan, "TargetRole: 1 Speed: 2");
        Skill<protoPB::SkillNewPosEffect>(protoPB::RTThor, "GID: 82");
        Skill<protoPB::SkillNewPosEffect>(protoPB::RTNinjia, "GID: 114");
        Skill<protoPB::SkillStateEffect>(protoPB::RTChGirl,
                                         "FromState: StateExInvincible ToState: StateExInvincible");
        Skill<protoPB::SkillStateEffect>(protoPB::RTWuKong,
                                         "FromState: StateExChange ToState: StateExChange");
        Skill<protoPB::SkillSpawnEffect>(protoPB::RTEngineer, "GID: 112 Direction: 4");
    }

    void Boxes() {
        Tap(SDL_SCANCODE_ESCAPE);
        Report("quit box");
        TimedClient::Find("Cancel");
        Tap(SDL_SCANCODE_ESCAPE);
        // Comes last, since it ends the match.
        Event<protoPB::GameResult>(protoPB::Evt_GameOver,
                                   "RoleID: 1 WinRank: 12 CurRank: 132 WinGold: 48 CurGold: 548");
        Report("result box");
        TimedClient::Find("ResultBox");
    }

private:
    template <class Message>
    void Operation(int player, protoPB::EOpType type, const std::string& text) {
        client.server.SendOperation(player, type, Proto<Message>(text));
    }

    template <class Message>
    void Event(protoPB::EGameEvent type, const std::string& text) {
        client.server.SendEvent(type, Proto<Message>(text));
    }

    /// With the lead-in that only the skill's user would see.
    template <class Effect>
    void Skill(protoPB::ERoleType type, const std::string& text) {
        const int player = TimedClient::PlayerOfType(type);
        if (player != TimedClient::kLocalPlayer)
            engine::FindComponent<GameScene>()->GetRole(player)->UseSkill();
        Operation<Effect>(player, protoPB::OpSkill, text);
        // With the 0.7 s that Report adds, the figure of a skill covers about 1.2 s, and both of
        // its messages.
        client.RunSeconds(0.5f);
        protoPB::GEOnSkillDone done;
        done.set_oprole(player);
        // The event carries the effect as bytes: the same message that the operation held,
        // serialised.
        done.set_res(Proto<Effect>(text).SerializeAsString());
        client.server.SendEvent(protoPB::Evt_SkillEffectDone, done);
        Report("skill of " + EnumName(type));
    }

    void Tap(SDL_Scancode key) {
        // The client runs between the press and the release, so that it sees the key held before
        // it comes up.
        for (const bool down : {true, false}) {
            TimedClient::PushKey(key, down);
            client.RunFrames();
        }
    }

    /// Lets what has just begun play out, and prints the worst frame since the last report.
    void Report(const std::string& name) {
        client.RunSeconds(0.7f);
        // Checked before printing, so that a step that logged an error yields no figure.
        client.RequireNoErrors();
        double worst = 0;
        // Emptying the record here makes each frame count for one figure only.
        for (const TimedClient::Frame& frame : std::exchange(client.frames, {}))
            worst = std::max(worst, frame.whole);
        PrintFigure(name, worst);
        // The picture is drawn outside RunFrame, and so adds no frame to the next figure.
        if (!pictureFolder.empty()) client.SaveScreenshot(pictureFolder + "/" + name + ".png");
    }

    std::string pictureFolder;
    TimedClient client;
};

}  // namespace

void MeasureFirstUses(const std::string& pictureFolder) {
    FirstUses uses(pictureFolder);
    uses.Blast();
    uses.Skills();
    uses.Boxes();
}

}  // namespace bench
