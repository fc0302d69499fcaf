/*
 * Checks skills, thrown hats, barriers, buffs and spells in a match with a scripted server. A
 * skill goes through stages: UseSkill plays a lead-in locally, an OpSkill message applies the
 * effect, and a done event takes it back. Begin and End in the fixture send the last two for a
 * given role, so a test can repeat a stage, leave it out or send it with bad data.
 */
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "match/characters/move_component.h"
#include "match/grid/tiled_map_manager.h"
#include "match/skills/buffer_component.h"
#include "match/skills/collider_spell_manager.h"
#include "match/skills/skill_effect.h"
#include "match/sparring_test.h"

namespace {

using engine::Vec3;
using testing::Contains;
using testing::IsEmpty;
using testing::SizeIs;

class SkillsTest : public SparringTest {
protected:
    template <class Effect>
    void Begin(int role, const std::string& text) {
        server.SendOperation(role, protoPB::OpSkill, Proto<Effect>(text));
        RunFrames();
    }

    // The result travels as bytes inside the done event. Serialised protobuf carries no type name,
    // so Effect must be the message that the role's skill expects.
    template <class Effect>
    void End(int role, const std::string& text) {
        protoPB::GEOnSkillDone done;
        done.set_oprole(role);
        done.set_res(Proto<Effect>(text).SerializeAsString());
        server.SendEvent(protoPB::Evt_SkillEffectDone, done);
    }

    static float SpeedOf(const Role& role) { return role.GetMoveComp().MoveSpeed(); }
};

TEST_F(SkillsTest, LeadInPlaysAtOnceOnTheUsersCellAndEndsItself) {
    const std::pair<protoPB::ERoleType, const char*> leadIns[] = {{protoPB::RTHuman, "SprintStart"},
                                                                  {protoPB::RTThor, "FlashBolt"},
                                                                  {protoPB::RTNinjia, "SmokePuff"},
                                                                  {protoPB::RTEngineer, "BuildSparks"}};
    for (const auto& [type, effect] : leadIns) {
        SCOPED_TRACE(effect);
        Role& me = Join(kMe, kLawn, type);
        // The character is 0.3 off the centre, yet the effect sits on the centre of the cell. No
        // server message follows, so the lead-in has to end by itself within 1.5 seconds.
        Place(me, Centre(kLawn) + Vec3{0.3f, 0, 0});
        TakeSounds();
        me.UseSkill();
        EXPECT_THAT(Find(effect).Position(), IsAt(Centre(kLawn)));
        EXPECT_THAT(TakeSounds(), SizeIs(1));
        RunSeconds(1.5f);
        EXPECT_FALSE(IsShown(effect));
    }
}

TEST_F(SkillsTest, OnlyAnExactNameGivesASkill) {
    Role& me = Join(kMe, kLawn);
    for (const char* text : {"", "Skill { }", "Skill { Name: 'flash' }"}) {
        const auto record = Proto<protoPB::PawnCfgData>(text);
        // The character points at the local record during the check. Its own record has to be put
        // back before the local one goes out of scope.
        const auto* own = std::exchange(me.PawnCfgRef, &record);
        EXPECT_EQ(SkillEffect::GetSkillEffect(me), nullptr) << text;
        me.PawnCfgRef = own;
    }
}

TEST_F(SkillsTest, SprintSetsTheSpeedTwiceAndRidesOnTheRunner) {
    Role& rival = Join(kRival, kLawn);
    Begin<protoPB::SkillPropertyEffect>(kRival, "Property: EPSpeed Value: 5");
    EXPECT_EQ(SpeedOf(rival), 5);
    EXPECT_EQ(Find("SprintTrail").Parent(), &rival.Self());
    EXPECT_FALSE(IsShown("SprintStart"));

    // A result for another property is ignored. The speed then becomes the 3 that the next message
    // names.
    End<protoPB::SkillPropertyEffect>(kRival, "Property: EPPower Value: 9");
    EXPECT_EQ(SpeedOf(rival), 5);
    End<protoPB::SkillPropertyEffect>(kRival, "Property: EPSpeed Value: 3");
    EXPECT_EQ(SpeedOf(rival), 3);
}

TEST_F(SkillsTest, InvincibleCharacterIsHiddenStillAndMarkedThroughout) {
    Role& me = Join(kMe, kLawn, protoPB::RTChGirl);
    Begin<protoPB::SkillStateEffect>(kMe, "ToState: StateExInvincible");
    me.Move(EDirection::Right);
    // The duration is in milliseconds. Running it out in full shows that the state ends with the
    // server's message and not with a local timer.
    RunSeconds(static_cast<float>(me.PawnCfgRef->skill().duration()) / 1000);
    EXPECT_FALSE(me.defaultMesh->Active());
    EXPECT_THAT(me.Self().Position(), IsAt(Centre(kLawn)));
    EXPECT_THAT(Find("BlossomShield").Position(), IsAt(Centre(kLawn)));

    End<protoPB::SkillStateEffect>(kMe, "FromState: StateExInvincible");
    EXPECT_TRUE(me.defaultMesh->Active());
    EXPECT_TRUE(me.CanMove());
}

TEST_F(SkillsTest, DisguiseIsThisMapsCrateAndNoneIsLeftBehind) {
    Role& rival = Join(kRival, kLawn, protoPB::RTWuKong);
    Begin<protoPB::SkillStateEffect>(kRival, "ToState: StateExStealth");
    EXPECT_TRUE(ShowsText("P2"));

    Begin<protoPB::SkillStateEffect>(kRival, "ToState: StateExChange");
    // The second one must not add another crate, or one would remain after the end. The repeated
    // end below finds nothing to undo and logs no error.
    Begin<protoPB::SkillStateEffect>(kRival, "ToState: StateExChange");
    EXPECT_FALSE(ShowsText("P2"));
    EXPECT_THAT(Find("CrateDisguise").Position(), IsAt(Centre(kLawn) + Vec3{0, 0.5f, 0}));
    EXPECT_EQ(Find("CrateDisguise").GetInChildren<engine::MeshRenderer>()->ModelName(), "Tutorial/Crate");

    End<protoPB::SkillStateEffect>(kRival, "FromState: StateExChange");
    End<protoPB::SkillStateEffect>(kRival, "FromState: StateExChange");
    EXPECT_TRUE(rival.defaultMesh->Active());
    EXPECT_FALSE(IsShown("CrateDisguise"));
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(SkillsTest, JumpLandsOnTheNamedCellUnlessTheMessageIsBad) {
    Role& rival = Join(kRival, kLawn, protoPB::RTThor);
    RunFrames(2);
    EXPECT_FALSE(IsShown("JumpStreak"));
    // An empty text leaves GID at its default of 0, which is a real cell, so the jump goes there.
    Begin<protoPB::SkillNewPosEffect>(kRival, "");
    EXPECT_THAT(Find("JumpStreak").Position(), IsAt(Centre(0)));
    EXPECT_THAT(rival.Self().Position(), IsAt(Centre(0)));

    Begin<protoPB::SkillNewPosEffect>(kRival, "GID: 99");
    // A lone 0xff byte announces more bytes that do not follow, so parsing fails. This and the bad
    // cell each log an error and leave the character where it is.
    rival.SpellEffect->DoEffect("\xff");
    EXPECT_THAT(rival.Self().Position(), IsAt(Centre(0)));
    EXPECT_THAT(Errors(), SizeIs(2));
}

TEST_F(SkillsTest, BarrierStopsWalkersAndBlastsUntilItsEnd) {
    Role& me = Join(kMe, kLawn, protoPB::RTEngineer);
    Begin<protoPB::SkillSpawnEffect>(kMe, "GID: 49 Direction: 4");
    EXPECT_TRUE(engine::SameRotation(Find("Barrier").Rotation(), engine::kNoRotation));
    EXPECT_FALSE(Scene().TiledMapMng->NodeEffect(49));
    me.Move(EDirection::Right);
    RunSeconds(1);
    EXPECT_EQ(me.GetGID(), kLawn);

    End<protoPB::SkillSpawnEffect>(kMe, "GID: 49");
    EXPECT_THAT(Find("BarrierBreak").Position(), IsAt(Centre(49)));
    EXPECT_TRUE(RunUntil([&] { return me.GetGID() == 50; }, 2));

    Begin<protoPB::SkillSpawnEffect>(kMe, "GID: -1");
    EXPECT_FALSE(IsShown("Barrier"));
    Begin<protoPB::SkillSpawnEffect>(kMe, "GID: 47 Direction: 1");
    EXPECT_TRUE(engine::SameRotation(Find("Barrier").Rotation(), engine::Yaw(90)));

    // Waits until the first break effect is over, or the next check would find it. The barrier on
    // 47 has to outlast an end that names no cell.
    RunSeconds(3);
    End<protoPB::SkillSpawnEffect>(kMe, "GID: -1");
    EXPECT_FALSE(IsShown("BarrierBreak")) << "nowhere, rather than in the corner";
    EXPECT_TRUE(IsShown("Barrier"));
}

TEST_F(SkillsTest, ThrownHatSlowsAtOnceAndSitsOnAMovingTargetForTheSkillsDuration) {
    Role& me = Join(kMe, kLawn);
    Join(kRival, 52, protoPB::RTOldMan);
    Begin<protoPB::SkillDropHatEffect>(kRival, "TargetRole: 1 Speed: 1.5");
    // The speed falls at the start, before the hat has landed. The hat later leaves by itself,
    // while the end message sets the speed again.
    EXPECT_EQ(SpeedOf(me), 1.5f);

    me.Move(EDirection::Left);
    RunSeconds(1.2f);
    EXPECT_EQ(Find("SlowHat").Parent(), me.defaultMesh.Get());
    EXPECT_THAT(Find("SlowHat").Position(), IsAt(me.defaultMesh->ToWorld({0, 14, 1.6f})));
    RunSeconds(3);
    EXPECT_FALSE(IsShown("SlowHat"));

    End<protoPB::SkillDropHatEffect>(kRival, "TargetRole: 1 Speed: 3");
    EXPECT_EQ(SpeedOf(me), 3);
    EXPECT_THAT(LogLines(), Contains("new speed3"));
}

TEST_F(SkillsTest, HatWhoseTargetIsGoneVanishes) {
    Join(kMe, kLawn, protoPB::RTOldMan);
    Join(kRival, 52);
    Begin<protoPB::SkillDropHatEffect>(kMe, "TargetRole: 2 Speed: 1");
    // The 2 is the leaving player's role, although the field is called RoomID. A hat already
    // thrown loses its target without an error; a new one for the missing player logs one and does
    // not appear.
    server.SendEvent(protoPB::Evt_RoleExitRoom, Proto<protoPB::GEExitRoom>("RoomID: 2"));
    RunSeconds(0.2f);
    End<protoPB::SkillDropHatEffect>(kMe, "TargetRole: 2 Speed: 3");
    EXPECT_THAT(Errors(), IsEmpty());

    Begin<protoPB::SkillDropHatEffect>(kMe, "TargetRole: 2 Speed: 1");
    EXPECT_FALSE(IsShown("SlowHat"));
    EXPECT_THAT(Errors(), SizeIs(1));
}

TEST_F(SkillsTest, BuffsReplaceOneAnotherAndEndOnce) {
    Role& me = Join(kMe, kLawn);
    me.BufferComp().SetBuffer(protoPB::Shoes);
    // Repeating Shoes does not add 2 again, and the end of Rpg leaves the boost of Shoes alone. Of
    // the two events that end Shoes, the second must not take off another 2.
    me.BufferComp().SetBuffer(protoPB::Shoes);
    me.BufferComp().SetBuffer(protoPB::Rpg);
    me.BufferComp().BufferDone(protoPB::Rpg);
    EXPECT_EQ(SpeedOf(me), kSpeed + 2);

    const auto done = Proto<protoPB::GEBufferStateDone>("PropTyep: Shoes RoleId: 1");
    server.SendEvent(protoPB::Evt_ChangeBufferState, done);
    server.SendEvent(protoPB::Evt_ChangeBufferState, done);
    EXPECT_EQ(SpeedOf(me), kSpeed);
}

TEST_F(SkillsTest, EndedSpellBurstsAtItsTop) {
    engine::Object& object = engine::SceneRoot().AddChild("spell");
    object.SetPosition({3, 0, 4});
    object.Add<engine::BoxCollider>().Reshape({1, 2, 1});
    ColliderSpell& spell = object.Add<ColliderSpell>().Init(Scene());
    spell.type = protoPB::SwordTactics;
    Scene().ColliderSpellMng->AddSpell(7, spell);

    // Spell 6 is unknown, and 7 has already ended by its second message; both are passed over
    // without an error.
    for (const char* id : {"6", "7", "7"}) {
        server.SendEvent(
            protoPB::Evt_DestroySpell,
            Proto<protoPB::GEDestroySpell>(std::string("PropType: SwordTactics SpellId: ") + id));
    }
    EXPECT_FALSE(IsShown("spell"));
    // Height 2 is the object's 0 plus the full height of its box.
    EXPECT_THAT(Find("SpellBurst").Position(), IsAt(Vec3{3, 2, 4}));
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
