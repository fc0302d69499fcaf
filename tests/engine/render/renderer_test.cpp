/*
 * Checks the renderer by placing small models described in text, drawing a frame offscreen and
 * reading pixels back from a screenshot. The camera test uses a bare rig, while the others share a
 * fixture whose camera looks down at the origin over a black background. World points are turned
 * into pixels through that same camera, so expected colours can be stated by position in the
 * scene. Two tests also look beneath the picture, at the draw statistics and at the contents of a
 * draw list.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "engine/core/screen.h"
#include "engine/render/animator.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_stats.h"
#include "engine/render/particle_system.h"
#include "engine/render/screenshot.h"
#include "engine/render/stage.h"
#include "support/engine_rig.h"
#include "support/offscreen_display.h"

namespace engine {
namespace {

using Pixel = glm::ivec3;

TEST(Camera, ShowsXToTheRightAndZUpwardInReferencePixels) {
    EngineRig rig;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& camera = AddCamera();
    EXPECT_EQ(Camera::Main(), &camera);
    SetDevicePixels({2560, 1440});

    EXPECT_NEAR(glm::distance(camera.WorldToScreen({0, 0, 0}), Vec2(640, 360)), 0, 0.01f);
    // Half the height, 360 reference pixels, covers 10 * tan(30 degrees) world units at distance
    // 10, so one unit is 36 / tan(30 degrees), about 62.4 pixels.
    EXPECT_NEAR(camera.WorldToScreen({1, 0, 0}).x, 640 + 36 / std::tan(glm::radians(30.f)), 0.01f);
    EXPECT_GT(camera.WorldToScreen({0, 0, 1}).y, 400);
    // The camera's own position has no depth to divide by, yet the result must still be finite.
    EXPECT_TRUE(IsFinite({camera.WorldToScreen(camera.Self().Position()), 0}));
}

class RendererTest : public testing::Test, public EngineRig {
protected:
    RendererTest() { camera.background = Rgb(0); }

    void Draw() {
        RunFrames();
        display.Draw();
        shot = Screenshot::Take();
    }

    Pixel At(Vec3 point) const {
        // The shot is stored from the top row down while screen y grows upward, so the row is
        // flipped. The origin, at (640, 360) in reference pixels, becomes (320, 180) at scale 0.5
        // and is read from row 179.
        const glm::ivec2 pixel = camera.WorldToScreen(point) * ScreenScale();
        return shot.pixels.at((DevicePixels().y - 1 - pixel.y) * shot.width + pixel.x);
    }

    Camera& camera = AddCamera();
    OffscreenDisplay display{{640, 360}};
    Screenshot shot;
};

TEST_F(RendererTest, LightsTintsShadowsAndPoses) {
    PlaceModel("quad size 40 glow");
    Object& box = PlaceModel("shadow 2\nbox on 0 0 0 size 2 tint color #c0c0c0", {3, 0, 0});
    PlaceModel("box glow color #0000ff\nclip away 1 {\nroot move x keys -4\n}").Add<Animator>().states = {
        {"away"}};
    Draw();
    const Pixel top = At({3, 2, 0});
    const Pixel side = At({3, 1, -1});
    EXPECT_GT(top.x, top.z) << "the sun is warm";
    EXPECT_GT(top.x, side.x + 20);
    // This ground point lies just in front of the box, whose front face is at z = -1. The ground
    // glows pure white, so a darker value here is shadow.
    EXPECT_LT(At({3, 0, -1.1f}).x, 240);
    EXPECT_EQ(At({0, 0, 0}), Pixel(255));
    EXPECT_EQ(At({-4, 0.5f, 0}), Pixel(0, 0, 255));

    Material& material = box.Require<MeshRenderer>().material;
    material.tint = Rgb(0xFF0000);
    material.SetColor("_EmissionColor", Rgb(0x004000));
    Draw();
    // The emission colour has no effect until its keyword is enabled. The red tint leaves green at
    // 0, so the 0x40 expected later is emission alone.
    EXPECT_EQ(At({3, 2, 0}), Pixel(top.x, 0, 0));
    material.EnableKeyword("_EMISSION");
    Draw();
    EXPECT_EQ(At({3, 2, 0}), Pixel(top.x, 0x40, 0));
}

TEST_F(RendererTest, OutlinesAreSmoothEvenWhenMirrored) {
    Object& box = PlaceModel("box size 4 0.1 4 turn 0 20 0 glow");
    // A negative scale on one axis reverses the winding of the triangles, which must cost the box
    // neither its faces nor its smooth edges.
    for (const float flip : {1.0f, -1.0f}) {
        box.SetLocalScale({flip, 1, 1});
        Draw();
        // The outline is about 450 pixels long.
        const auto grey = [](glm::u8vec4 pixel) { return pixel.x > 20 && pixel.x < 235; };
        // White on black leaves no grey without smoothing, while an edge blended over two pixels
        // would give about 900 matches. The bounds therefore ask for roughly one grey pixel per
        // step along the outline.
        EXPECT_THAT(std::ranges::count_if(shot.pixels, grey),
                    testing::AllOf(testing::Gt(300), testing::Lt(500)));
    }
}

TEST_F(RendererTest, ParticlesCoverOrAddAndHideBehindModels) {
    PlaceModel("quad size 40 glow color #000080\nbox on 0 1 -1 size 2 glow color #00ff00");
    const auto red = [](float x, float additive) {
        return Emitter{.look = ParticleLook::Disc,
                       .additive = additive,
                       .burst = 1,
                       .offset = {x, 0, 0},
                       .color = {Rgb(0xFF0000)}};
    };
    // The first disc replaces the blue beneath it, the second adds to it and so keeps the 0x80,
    // and the third lies behind the green box as seen from the camera.
    SceneRoot().AddChild("Effect").Add<ParticleSystem>().emitters = {red(-3, 0), red(3, 1), red(0, 0)};
    Draw();
    EXPECT_EQ(At({-3, 0, 0}), Pixel(255, 0, 0));
    EXPECT_EQ(At({3, 0, 0}), Pixel(255, 0, 0x80));
    EXPECT_EQ(At({0, 0, 0}), Pixel(0, 255, 0));
}

TEST_F(RendererTest, PaysOnlyForFacesInSightInAFewCalls) {
    for (int i = 0; i < 50; ++i) {
        PlaceModel("box");
        PlaceModel("box", {40, 0, 0});
        PlaceModel("box").SetLocalScale(Vec3(0));
        PlaceModel("box").SetActive(false);
        PlaceModel("box").Destroy();
    }
    Draw();
    // Of the five boxes added per round just the first shows: the others are out of view, scaled
    // to nothing, inactive or destroyed. Two faces of two triangles make 4 per round, 200 in all.
    EXPECT_EQ(FrameDrawStats().triangles, 50 * 4) << "the top and the front of each";
    EXPECT_LE(FrameDrawStats().drawCalls, 4);
}

TEST_F(RendererTest, OnlyWhatReachesOutOfClipSpaceIsLeftToTheRasterisersClipping) {
    // Ground that reaches behind the camera, a bar far wider than the guard band, and a box well inside.
    PlaceModel("quad size 400 glow color #808080\nbox on 0 0 0 size 200 0.2 0.2 glow");
    PlaceModel("box size 1 glow", {4, 0, 2});
    const View view(camera);
    DrawList list;
    list.FindModels(view);
    list.AddModels(view);
    const auto inside = [](glm::vec4 clip) {
        return std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w && std::abs(clip.z) <= clip.w;
    };
    // Neither list may be empty: the first shows that something did cross the bounds, and without
    // indices the loop below would pass without checking anything.
    EXPECT_FALSE(list.meshes.crossing.empty());
    EXPECT_FALSE(list.meshes.indices.empty());
    for (const std::uint32_t index : list.meshes.indices)
        EXPECT_TRUE(inside(list.meshes.vertices[index].clip));
    ASSERT_FALSE(list.meshes.fringes.empty());
    for (const MeshBatch::FringeVertex& fringe : list.meshes.fringes)
        EXPECT_TRUE(inside({fringe.position, 1}));

    // The ground fills the window, and the lower outline of the bar is smooth from one side of it to
    // the other.
    Draw();
    const auto pixel = [&](int column, int row) { return Pixel(shot.pixels.at(row * shot.width + column)); };
    const int height = static_cast<int>(shot.pixels.size()) / shot.width;
    for (const int row : {0, height - 1}) {
        EXPECT_EQ(pixel(0, row), Pixel(128));
        EXPECT_EQ(pixel(shot.width - 1, row), Pixel(128));
    }
    for (const int column : {0, shot.width / 2, shot.width - 1}) {
        int blended = 0;
        for (int row = 0; row < height; ++row) {
            const Pixel color = pixel(column, row);
            // Values strictly between 140 and 245 belong neither to the ground (128) nor to the
            // bar (255), so a match is a blended edge pixel.
            blended += color.x > 140 && color.x < 245 ? 1 : 0;
        }
        EXPECT_EQ(blended, 1) << "column " << column;
    }
}

}  // namespace
}  // namespace engine
