/*
 * Exercises the life of scene objects: creation from templates, hiding, destruction, reparenting
 * and scene changes. Probes write their callbacks into one shared journal, and Heard returns and
 * empties it, so an expected list holds what came since the previous call, in order. A bare
 * Heard() discards what the setup caused. Work that the engine defers takes effect in RunFrames.
 */
#include "engine/core/probe.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using ObjectTest = ProbeTest;

TEST_F(ObjectTest, CreationWaitsForTheWholeTemplateAndForActivation) {
    RegisterTemplate("Things/Lamp", [this](Object& lamp) {
        // The hook runs only when the whole builder is done and the position is set: it finds the
        // Bulb that is added after it.
        lamp.Add<Probe>(journal).on["create"] = [&lamp] {
            EXPECT_NE(lamp.Find("Bulb"), nullptr);
            EXPECT_EQ(lamp.Position(), Vec3(1, 2, 3));
        };
        Spawn("Bulb", lamp).Self().SetActive(false);
    });

    // Inspecting a template gives access to its components, yet calls none of their callbacks.
    EXPECT_NE(LoadTemplates("Things/").at(0).Inspect()->Get<Probe>(), nullptr);
    EXPECT_THAT(Heard(), IsEmpty());

    Object& lamp = LoadTemplate("Things/Lamp").Instantiate({1, 2, 3});
    EXPECT_THAT(Heard(), ElementsAre("Lamp create", "Lamp show"));
    lamp.Find("Bulb")->SetActive(true);
    lamp.SetActive(false);
    // Both were hidden again before a frame ran, so neither start is heard until they are shown;
    // the second frame there proves that it is not repeated.
    RunFrames();
    EXPECT_THAT(Heard(), ElementsAre("Bulb create", "Bulb show", "Lamp hide", "Bulb hide"));
    lamp.SetActive(true);
    RunFrames(2);
    EXPECT_THAT(Heard(), ElementsAre("Lamp show", "Bulb show", "Lamp start", "Bulb start"));

    EXPECT_FALSE(LoadTemplate("Things/Chair"));
    EXPECT_THROW(LoadTemplate("Things/Chair").Instantiate(), std::invalid_argument);
}

TEST_F(ObjectTest, DestroyedObjectIsFoundUntilTheFrameEndsAndItsHandleNeverRevives) {
    const Ref<Probe> crate = Spawn("Crate");
    const Ref<Probe> lid = Spawn("Lid", crate->Self());
    RunFrames();
    Heard();

    crate->Self().Destroy();
    // A second Destroy adds nothing: each callback below is heard once.
    crate->Self().Destroy();
    EXPECT_EQ(FindComponent<Probe>(), crate.Get());
    RunFrames();
    EXPECT_THAT(Heard(), ElementsAre("Crate hide", "Lid hide", "Crate destroy", "Lid destroy"));

    Spawn("Successor");
    EXPECT_FALSE(crate || lid);
    EXPECT_THROW(crate->Self(), std::logic_error);
}

TEST_F(ObjectTest, CallbacksMayThrowOrDestroyAnythingWithoutStoppingTheFrame) {
    Probe& faulty = Spawn("Faulty");
    Probe& quitter = Spawn("Quitter");
    Probe& victim = Spawn("Victim");
    Probe& witness = Spawn("Witness");
    RunFrames();
    Heard();

    faulty.on["update"] = [] { throw std::runtime_error("out of cheese"); };
    quitter.on["update"] = [&] { quitter.Self().DestroyNow(); };
    quitter.on["destroy"] = [&] { victim.Self().DestroyNow(); };
    // Probe runs its step hooks only while notesSteps is set, so the update hooks above depend on
    // this.
    for (Probe* probe : {&faulty, &quitter, &victim, &witness}) probe->notesSteps = true;
    RunFrames();

    EXPECT_THAT(Heard(),
                testing::AllOf(testing::Contains("Witness update"), testing::Contains("Victim destroy"),
                               testing::Not(testing::Contains("Victim update"))));
    EXPECT_THAT(Errors(), ElementsAre("out of cheese"));
}

TEST_F(ObjectTest, ReparentingKeepsTheWorldPlacement) {
    Object& head = SceneRoot().AddChild("Head");
    head.SetPosition({4, 0, 0});
    head.SetRotation(Yaw(90));
    head.SetLocalScale(Vec3(0.1f));
    Object& hat = SceneRoot().AddChild("Hat");
    hat.SetPosition({1, 2, 3});

    hat.SetParent(&head);
    EXPECT_LT(glm::distance(hat.Position(), {1, 2, 3}), 1e-4f);
    EXPECT_LT(glm::distance(hat.Scale(), Vec3(1)), 1e-4f);
    EXPECT_TRUE(SameRotation(hat.Rotation(), kNoRotation));

    // Scaled by 0.1 this is (0, 1, 2), turned by the yaw of 90 degrees it is (2, 1, 0), and from
    // the head at x = 4 it lands on (6, 1, 0).
    hat.SetLocalPosition({0, 10, 20});
    hat.SetParent(nullptr);
    EXPECT_LT(glm::distance(hat.Position(), {6, 1, 0}), 1e-4f);
    EXPECT_THROW(head.SetParent(&head.AddChild("Nose")), std::logic_error);
}

TEST_F(ObjectTest, OldSceneEndsBeforeTheNewOneBeginsAndKeptObjectsStay) {
    RegisterScene("Next", [this](Object& root) { Spawn("New", root); });
    Spawn("Old");
    const Ref<Probe> kept = Spawn("Kept");
    KeepAcrossScenes(kept->Self());
    RunFrames();
    Heard();

    LoadScene("Next");
    // An unknown scene is logged and does not displace the load already waiting.
    LoadScene("Nowhere");
    EXPECT_THAT(Heard(), IsEmpty());
    RunFrames();
    EXPECT_THAT(Heard(), ElementsAre("Old hide", "Old destroy", "New create", "New show"));
    EXPECT_EQ(ActiveSceneName(), "Next");
    EXPECT_TRUE(kept);
    EXPECT_THAT(Errors(), ElementsAre(HasSubstr("Nowhere")));
}

TEST_F(ObjectTest, PreloadedSceneIsHeldUntilActivatedAndDroppedByAnotherLoad) {
    RegisterScene("Held", [this](Object& root) { Spawn("Held", root); });
    RegisterScene("Other", [](Object&) {});
    // Taken before the scene is preloaded; the same count later means that the dropped scene's
    // objects are gone.
    const std::size_t before = Referable::LiveCount();

    PreloadScene("Held");
    EXPECT_EQ(PreloadProgress(), 0);
    RunFrames(5);
    // The progress stops at 0.9 while the scene waits for its activation, and its probe cannot be
    // found yet.
    EXPECT_EQ(PreloadProgress(), 0.9f);
    EXPECT_EQ(FindComponent<Probe>(), nullptr);
    LoadScene("Other");
    RunFrames();
    EXPECT_THAT(Heard(), IsEmpty());
    EXPECT_EQ(Referable::LiveCount(), before);

    PreloadScene("Held");
    RunFrames();
    ActivatePreloadedScene();
    RunFrames();
    EXPECT_THAT(Heard(), ElementsAre("Held create", "Held show"));
}

}  // namespace
