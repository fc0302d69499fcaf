/*
 * Tries out particle effects, hand props, spline decorations and link lines, mostly on small
 * objects built on the spot. A typical test attaches the component to an object from NewEffect,
 * plays it, lets time run and looks at what is left. Objects that may destroy themselves are held
 * in an engine::Ref, which turns false once its object is gone. The hand and link tests also need
 * roles, which they get from Join.
 */
#include "match/effects/attack_effect.h"
#include "match/effects/hand_prop.h"
#include "match/effects/hand_prop_manager.h"
#include "match/effects/link_component.h"
#include "match/effects/spline_decorator.h"
#include "match/effects/sword_tactics.h"
#include "match/sparring_test.h"

namespace {

using engine::Object;
using engine::ParticleSystem;
using engine::Vec3;
using testing::ElementsAre;
using testing::IsEmpty;

class EffectsTest : public SparringTest {
protected:
    // Drops the sounds made while the match was set up, so that the tests can list exactly the
    // ones they cause.
    EffectsTest() { TakeSounds(); }

    /// An object with a particle system of one second that waits to be played.
    static Object& NewEffect() {
        Object& object = engine::SceneRoot().AddChild("effect");
        // The particle system sits on a child, which is why the tests reach it with GetInChildren.
        // With playOnShow off, IsPlaying turns true just through the effect under test.
        engine::Template("particles", [](Object& child) {
            child.Add<ParticleSystem>().playOnShow = false;
        }).Instantiate(object);
        return object;
    }

    static engine::AudioSource& AddClip(Object& object, const std::string& name) {
        return object.Add<engine::AudioSource>(engine::LoadAudioClip("Sounds/" + name));
    }

    /// Lays copies along a straight spline from x = 0 to x = 3.
    template <class Decorator>
    static Object& Decorate(int frequency, int itemCount, bool loop = false) {
        return engine::Template("row",
                                [=](Object& object) {
                                    // The fields are filled inside the template's builder, so the
                                    // row is complete when Instantiate returns and its children
                                    // can be read without running a frame.
                                    auto& decorator = object.Add<Decorator>();
                                    decorator.spline = {
                                        .points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, .loop = loop};
                                    decorator.frequency = frequency;
                                    decorator.lookForward = true;
                                    // The copies hold a child named "default", whose facing the
                                    // chain test reads.
                                    decorator.items.assign(
                                        itemCount, {"item", [](Object& item) { item.AddChild("default"); }});
                                })
            .Instantiate();
    }

    // Compares the x of the children in order, so a wrong number of copies fails as well as a
    // wrong place.
    static auto HasXs(const std::vector<float>& xs) {
        return testing::ResultOf(
            [](const Object& row) {
                std::vector<float> found;
                for (const auto& copy : row.Children()) found.push_back(copy->Position().x);
                return found;
            },
            testing::Pointwise(testing::FloatNear(1e-4f), xs));
    }
};

TEST_F(EffectsTest, EffectEndsItselfUnlessItLoopsOrIsKept) {
    const engine::Ref<Object> plain = NewEffect();
    const engine::Ref<Object> looping = NewEffect();
    const engine::Ref<Object> kept = NewEffect();
    looping->GetInChildren<ParticleSystem>()->loop = true;
    for (const auto& object : {plain, looping, kept}) {
        auto& effect = object->Add<ParticleEffect>();
        // Set before Play. The kept effect does not loop, so this flag alone saves it when its
        // second is over.
        effect._dontDestroy = object == kept;
        effect.Play();
    }
    RunSeconds(0.9f);
    EXPECT_TRUE(plain->GetInChildren<ParticleSystem>()->IsPlaying());
    RunSeconds(0.2f);
    EXPECT_FALSE(plain);
    EXPECT_TRUE(looping && kept);
}

TEST_F(EffectsTest, SoundListTakesThePlaceOfTheEffectsOwnSound) {
    Object& object = NewEffect();
    AddClip(object, "heal");
    auto& effect = object.Add<ParticleEffect>();
    effect.PlaySound();
    EXPECT_THAT(TakeSounds(), ElementsAre("Sounds/heal"));

    // The number beside a clip is its delay in seconds. At 0.4 s just the slash has sounded,
    // although it is listed second; the shot, due at 0.5 s, is heard by 0.6 s. The heal clip is
    // still on the object but stays silent.
    effect.soundList = {{AddClip(object, "shot"), 0.5f}, {AddClip(object, "slash"), 0}};
    effect.PlaySound();
    RunSeconds(0.4f);
    EXPECT_THAT(TakeSounds(), ElementsAre("Sounds/slash"));
    RunSeconds(0.2f);
    EXPECT_THAT(TakeSounds(), ElementsAre("Sounds/shot"));
}

TEST_F(EffectsTest, GroundIsGivenOnlyWithAScene) {
    auto& effect = NewEffect().Add<NeedPlaneEffect>();
    effect.effect = effect.Self().GetInChildren<ParticleSystem>();
    // Without Init the effect has no scene to take the ground from, and Play must cope with that.
    effect.Play();
    EXPECT_FALSE(effect.effect->collisionPlane);
    effect.Init(nullptr, &Scene()).Play();
    // The first half matters: two empty references would compare equal too.
    EXPECT_TRUE(effect.effect->collisionPlane && effect.effect->collisionPlane == Scene().MainPlane);
}

TEST_F(EffectsTest, SwordWithoutAnOwnerTurnsAboutBeforeItsEffect) {
    const engine::Ref<SwordTactics> tactics = NewEffect().Add<SwordTactics>();
    tactics->effect = tactics->Self().GetInChildren<ParticleSystem>();
    tactics->sword = tactics->Self().AddChild("sword");
    tactics->Play();
    RunSeconds(0.8f);
    EXPECT_FALSE(tactics->effect->IsPlaying());
    // The effect starts somewhere between 0.8 s and 1.8 s. The sword is examined at that moment,
    // when it must already face backwards on its old spot.
    ASSERT_TRUE(RunUntil([&] { return tactics->effect->IsPlaying(); }, 1));
    EXPECT_THAT(tactics->sword->Forward(), IsAt(-engine::kForward));
    EXPECT_THAT(tactics->sword->Position(), IsAt(Vec3{0}));
    // The particle system lasts one second, so 1.1 s after its start the whole object has removed
    // itself.
    RunSeconds(1.1f);
    EXPECT_FALSE(tactics);
}

TEST_F(EffectsTest, SteeredParticlesDieAtTheTarget) {
    // A lifetime of 60 s rules out old age as the reason why the particles are gone after 1.1 s.
    auto& system = *NewEffect().GetInChildren<ParticleSystem>();
    // The drag takes their own speed away at once, so only the steering moves them.
    system.emitters = {{.burst = 5, .lifetime = 60, .speed = 4, .drag = 1e6f}};
    Object& target = engine::SceneRoot().AddChild("target");
    target.SetPosition({4.5f, 0, 0});
    system.Self().Add<AttackEffect>().SetTarget(target, 0.5f);
    system.Play();
    RunSeconds(0.9f);
    EXPECT_EQ(system.Particles().size(), 5U);
    RunSeconds(0.2f);
    EXPECT_TRUE(system.Particles().empty());
}

TEST_F(EffectsTest, WeaponsShowAndSoundTheirUse) {
    auto& sword = Global::Instance().PropInHandPrefab(protoPB::Sword).Instantiate().Require<HandPropSword>();
    auto& gun = Global::Instance().PropInHandPrefab(protoPB::SmallGun).Instantiate().Require<HandPropGun>();
    // Lets a frame pass first, so that the trail is seen as it is at rest.
    RunFrames();
    EXPECT_FALSE(sword.trail->emit);
    sword.EffectInUse(5);
    gun.EffectInUse(5);
    EXPECT_TRUE(sword.trail->emit);
    EXPECT_THAT(TakeSounds(), ElementsAre("Sounds/slash", "Sounds/shot"));
    sword.StopEffect();
    EXPECT_FALSE(sword.trail->emit);

    // A missing particle effect is reported in the log and does not stop the call.
    gun.particleEffect = nullptr;
    gun.EffectInUse(0);
    EXPECT_THAT(Errors(), ElementsAre("particle effect is null"));
}

TEST_F(EffectsTest, HandLetsGoOnlyOfThePropThatWasMarked) {
    HandPropManager hand(Join(kMe, kLawn));
    hand.weaponTransform = engine::SceneRoot().AddChild("hand");
    const engine::Template sword = Global::Instance().PropInHandPrefab(protoPB::Sword);
    hand.CreateHandProp(sword);
    hand.SignDelCurHandProp();
    // The mark stays with the first sword when a second takes its place as the current prop, so
    // the removal below must spare the second.
    hand.CreateHandProp(sword);
    const engine::Ref<Object> second = hand.GetCurrentHandProp();
    hand.DestroySignHandProp();
    RunFrames();
    EXPECT_TRUE(second);

    // With a next prefab set, removing the marked prop also puts the new one into the hand.
    hand.nextHandPropPrefab = Global::Instance().PropInHandPrefab(protoPB::SmallGun);
    hand.SignDelCurHandProp();
    hand.DestroySignHandProp();
    RunFrames();
    EXPECT_FALSE(second);
    EXPECT_EQ(hand.GetCurrentHandProp(), &Find("hand/SmallGun"));
}

TEST_F(EffectsTest, DecorationsAreSpacedEvenly) {
    EXPECT_THAT(Decorate<SplineDecorator>(0, 1), HasXs({}));
    EXPECT_THAT(Decorate<SplineDecorator>(1, 1), HasXs({0}));
    // Frequency times items gives the number of copies, here 2 * 3 = 6. On an open spline they
    // reach both ends, so the gap is 3 / (6 - 1) = 0.6.
    EXPECT_THAT(Decorate<SplineDecorator>(2, 3), HasXs({0, 0.6f, 1.2f, 1.8f, 2.4f, 3}));
    // A loop divides its length by the number of copies, 3 / 3 = 1, as a copy at the end would
    // repeat the first.
    EXPECT_THAT(Decorate<SplineDecorator>(3, 1, true), HasXs({0, 1, 2}));

    const Object& chain = Decorate<SplineDecoratorChain>(4, 1);
    ASSERT_THAT(chain, HasXs({0, 1, 2, 3}));
    EXPECT_THAT(chain.Children()[2]->Find("default")->Forward(), IsAt(engine::kRight));
    // Neighbouring links of a chain are a quarter turn apart: the one before faces along the
    // spline, this one down.
    EXPECT_THAT(chain.Children()[3]->Find("default")->Forward(), IsAt(-engine::kUp));
}

TEST_F(EffectsTest, LinesAreRemovedByEitherEnd) {
    Role& me = Join(kMe, kLawn);
    Role& rival = Join(kRival, 52);
    auto& links = me.Self().Add<LinkComponent>();
    // Three lines lead to the rival, repeats allowed, and one leads back to its own start. None is
    // given a type, yet all are found under Attack.
    for (Role* to : {&rival, &rival, &me, &rival}) {
        links.AddLine({engine::SceneRoot().AddChild(to == &me ? "loop" : "line"), me, to});
    }
    links.RemoveLineByToRole(rival, ELinkType::Attack);
    // Matches nothing, since no line starts at the rival; the loop must survive it.
    links.RemoveLineByFromRole(rival, ELinkType::Attack);
    RunFrames();
    EXPECT_FALSE(IsShown("line"));
    EXPECT_TRUE(IsShown("loop"));
    links.RemoveLineByFromRole(me, ELinkType::Attack);
    EXPECT_THAT(links.Lines(), IsEmpty());
}

}  // namespace
