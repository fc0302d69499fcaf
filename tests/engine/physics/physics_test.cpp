/*
 * Places unit boxes in a scene and checks what box casts hit and which contacts objects hear of.
 * The casts ask Physics directly, with no frame run in between. For contacts, probes write to the
 * fixture's journal, and HeardAfterAStep empties it, runs some frames and returns what was added.
 * The helpers build the two parties: a trigger Volume, and a Walker with a rigid body and two
 * colliders.
 */
#include "engine/physics/physics.h"

#include <cmath>

#include "engine/core/probe.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

class PhysicsTest : public ProbeTest {
protected:
    static BoxCollider& Box(const char* name, Vec3 position) {
        auto& box = SceneRoot().AddChild(name).Add<BoxCollider>();
        box.Self().SetPosition(position);
        return box;
    }

    Object& Volume(const char* name, Vec3 position) {
        BoxCollider& box = Box(name, position);
        box.isTrigger = true;
        return box.Self().Add<Probe>(journal).Self();
    }

    Object& Walker(Vec3 position) {
        Object& walker = Box("Walker", position).Self();
        walker.Add<SphereCollider>();
        walker.Add<RigidBody>();
        return walker.Add<Probe>(journal).Self();
    }

    std::vector<std::string> HeardAfterAStep() {
        // Drops what earlier steps and the setup wrote, so the result holds only this step's
        // lines.
        Heard();
        RunFrames(3);
        std::erase_if(journal, [](const std::string& line) { return line.ends_with("start"); });
        return Heard();
    }
};

TEST_F(PhysicsTest, CastGivesTheNearestSolidAhead) {
    const Layer actors = LayerNamed("Actors");
    Box("Around the start", {0, 0, 0});
    Volume("Zone", {2, 0, 0});
    Box("Actor", {4, 0, 0}).Self().layer = actors;
    Box("Beside", {6, 0, 0.7f});
    // Added before the nearer Wall, so a cast that took the first hit it found would give the
    // wrong one.
    Box("Far", {41, 0, 0});
    Box("Wall", {40, 0, 0});
    Box("Behind", {-3, 0, 0});
    Box("Lost", {NAN, 0, 0});
    Box("Astray", {1e30f, 0, -1e30f});

    const auto cast = [](Vec3 halfExtents, Vec3 direction, LayerMask layers, float reach) -> std::string {
        const auto hit = Physics::Get().BoxCast({0, 0, 0}, halfExtents, direction, layers, reach);
        return hit ? fmt::format("{} at {:.2f}", hit->collider->Self().name, hit->distance) : "nothing";
    };
    const LayerMask walls = ~MaskOf(actors);
    // Five units long, yet the distances below are in world units: the Actor's near face is at 4 -
    // 0.5 = 3.5.
    const Vec3 east = Yaw(90) * kForward * 5.0f;
    EXPECT_EQ(cast(Vec3(0), east, kAllLayers, INFINITY), "Actor at 3.50");
    EXPECT_EQ(cast(Vec3(0), east, walls, INFINITY), "Wall at 39.50");
    // Beside spans z from 0.2 to 1.2, so the thin cast misses it and one of half-width 0.25
    // touches it. The distance is 6 - 0.5 - 0.25 = 5.25.
    EXPECT_EQ(cast(Vec3(0.25f), east, walls, INFINITY), "Beside at 5.25");
    // The Wall's face at 39.5 lies just past the reach.
    EXPECT_EQ(cast(Vec3(0), east, walls, 39), "nothing");
    EXPECT_EQ(cast(Vec3(0), -east, walls, INFINITY), "Behind at 2.50");
    EXPECT_EQ(cast(Vec3(0), -kForward, walls, INFINITY), "nothing");
    EXPECT_EQ(cast(Vec3(0), Vec3(0), walls, INFINITY), "nothing");

    Find("Wall").SetActive(false);
    Find("Far").SetPosition({20, 0, 0});
    // No frame has run since the two changes, so the cast must see them at once.
    EXPECT_EQ(cast(Vec3(0), east, walls, INFINITY), "Far at 19.50");
}

TEST_F(PhysicsTest, ContactIsReportedOncePerPairOfObjects) {
    Volume("Zone", {5, 0, 0});
    Box("Wall", {0, 0, 0});
    Object& walker = Walker({0, 0, 0});
    // The Walker stands inside the Wall, but a solid box makes no report.
    EXPECT_THAT(HeardAfterAStep(), IsEmpty());

    walker.Require<RigidBody>().MovePosition({4.2f, 0, 0});
    // Both the Walker's colliders reach into the Zone, which starts at x = 4.5, but the pair is
    // reported once, to each side.
    EXPECT_THAT(HeardAfterAStep(), ElementsAre("Walker meets Zone", "Zone meets Walker"));

    walker.Require<BoxCollider>().SetEnabled(false);
    // The sphere alone still touches, so the pair has not parted.
    EXPECT_THAT(HeardAfterAStep(), IsEmpty());
    // The sphere's bounds still reach the corner, but the sphere does not.
    walker.SetPosition({4.1f, 0, 0.9f});
    // The Zone's corner at x 4.5, z 0.5 is 0.4 away along each axis but about 0.57 in a straight
    // line.
    EXPECT_THAT(HeardAfterAStep(), ElementsAre("Walker leaves Zone", "Zone leaves Walker"));
    walker.Require<BoxCollider>().SetEnabled(true);
    EXPECT_THAT(HeardAfterAStep(), ElementsAre("Walker meets Zone", "Zone meets Walker"));
}

TEST_F(PhysicsTest, IgnoredLayersAndDestroyedObjectsMakeNoContact) {
    const Layer ghosts = LayerNamed("Ghosts");
    Physics::Get().IgnoreLayerCollision(ghosts, Layer::Default);
    Volume("Ghost", {0, 0, 0}).layer = ghosts;
    Object& coin = Volume("Coin", {0, 0, 0});
    // The coin goes while the first of the two reports is being delivered. The Coin must then not
    // hear its half, and the Walker must not hear it leave.
    Walker({0, 0, 0}).Require<Probe>().on["meets Coin"] = [&] { coin.DestroyNow(); };

    EXPECT_THAT(HeardAfterAStep(), ElementsAre("Walker meets Coin", "Coin hide", "Coin destroy"));
    EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
