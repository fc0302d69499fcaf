/*
 * Parses model descriptions from text and checks the geometry, the placement, the reuse of models
 * and the wording of faults. The tests work on the parsed parts: their faces, edges, bounds and
 * pivots. The last two go through the engine's resources, where a fault is logged instead of
 * thrown, so they need a rig and look at its errors.
 */
#include <map>

#include <gmock/gmock.h>

#include "engine/render/model_data.h"
#include "engine/render/stage.h"
#include "support/engine_rig.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

MATCHER_P(Near, expected, "") {
    return glm::distance(arg, expected) < 1e-3f;
}

TEST(Model, EverySolidIsClosedAndFacesOutward) {
    for (const std::string shape :
         {"box", "box bevel 0.2", "box bevel 9", "box topbevel 0.2", "box taper 0.5", "box taper 1 0",
          "box taper 0", "sphere", "sphere sides 3", "sphere sides 48 facets", "dome", "cylinder",
          "cylinder bevel 0.1", "cone"}) {
        SCOPED_TRACE(shape);
        const auto model =
            ModelOf("mirror {\npart side {\n" + shape + " size 1 2 3 turn 10 20 30 at 5 0 0\n}\n}");
        // The mirror makes two parts, at x = 5 and x = -5. Mirroring reverses the order of a
        // face's corners, so the second shows whether that was made good.
        for (const int side : {1, 2}) {
            const Mesh& mesh = model->parts[side].mesh;
            const glm::vec4 middle{side == 1 ? 5 : -5, 0, 0, 1};
            // Four faces are the fewest that can close a solid. An empty mesh would also pass the
            // loops below without a single check.
            ASSERT_GE(mesh.faces.size(), 4U);
            // A point inside lies behind a plane that faces outward, which makes the product
            // negative.
            for (const Mesh::Face& face : mesh.faces) EXPECT_LT(glm::dot(face.plane, middle), 0);
            // An edge with a face on one side only would be a hole in the surface.
            for (const Mesh::Edge& edge : mesh.edges) EXPECT_NE(edge.sides[1].face, Mesh::kNone);
        }
    }
}

TEST(Model, PlacementsNest) {
    // In the group case the inner box at z = 3 is scaled to z = 6 and a width of 2, turned to x =
    // 6, then raised by 5, which gives x from 5 to 7 and y from 4 to 6. Another order of the steps
    // would give other bounds. "on" places the middle of the base rather than the centre, so a
    // height of 4 on y = 0 spans 0 to 4.
    const struct {
        const char* text;
        Bounds bounds;
    } cases[] = {
        {"box on 1 0 0 size 2 4 6", {{0, 0, -3}, {2, 4, 3}}},
        {"box on 0 0 0 size 1 4 1 turn 90 0 0 // lies forward", {{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 4}}},
        {"quad size 2 4 at 0 1 0", {{-1, 1, -2}, {1, 1, 2}}},
        {"group at 0 5 0 turn 0 90 0 scale 2 {\r\n box at 0 0 3\r\n}\r\n", {{5, 4, -1}, {7, 6, 1}}},
        {"repeat 3 at 2 0 0 {\nbox\n}", {Vec3(-0.5f), {4.5f, 0.5f, 0.5f}}},
    };
    for (const auto& [text, bounds] : cases) {
        EXPECT_THAT(ModelOf(text)->bounds.min, Near(bounds.min)) << text;
        EXPECT_THAT(ModelOf(text)->bounds.max, Near(bounds.max)) << text;
    }
}

TEST(Model, LeavesOutOnlyFacesThatCanNeverShow) {
    const auto faces = [](const std::string& text) {
        std::size_t count = 0;
        // The model is held by the loop itself, as its parts would otherwise be gone before they
        // are counted.
        for (const auto model = ModelOf(text); const Model::Part& part : model->parts)
            count += part.mesh.faces.size();
        return count;
    };
    EXPECT_EQ(faces("box size 3\nbox"), 6U);
    // The two faces that touch hide each other: 12 - 2 = 10.
    EXPECT_EQ(faces("box\nbox at 0 1 0"), 10U);
    // Two equal boxes must not hide each other, or nothing would be left to see.
    EXPECT_EQ(faces("box\nbox"), 12U);
    // The inner box is a part of its own, which can move out, so its faces stay.
    EXPECT_EQ(faces("box size 3\npart comesOut {\nbox\n}"), 12U);
}

TEST(Model, AUsedModelCanBeRecolouredAndExtended) {
    const std::map<std::string, std::string> files = {
        {"body",
         "color coat #0000ff\nmirror {\npart arm pivot 2 1 0 {\nbox color coat\n}\n}\nclip idle 1 {\n}"},
        {"hero", "color coat #ff0000\nuse body at 0 1 0\npart arm.l {\nbox at 0 9 0\n}\nclip idle 2 {\n}"}};
    const auto model = ParseModel("hero", [&](const std::string& name) { return files.at(name); });

    ASSERT_EQ(model->parts.size(), 3U);
    const Model::Part& left = model->parts[2];
    // The pivot 2 1 0 is mirrored to x = -2 and raised by the 1 of "at 0 1 0".
    EXPECT_THAT(left.pivot, Near(Vec3(-2, 2, 0)));
    // Red, because the colour set by the user of the model wins over the blue that body sets
    // later.
    EXPECT_THAT(left.mesh.vertices[0].color, Near(Vec3(1, 0, 0)));
    // Six faces from body's box and six from the box that hero adds to the same part.
    EXPECT_EQ(left.mesh.faces.size(), 12U);
    // Hero's idle replaces body's clip of the same name, so only one is left.
    EXPECT_THAT(model->clips, ElementsAre(testing::Field(&Clip::duration, 2)));
}

TEST(Model, AFaultNamesItsFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"box\n\n// note\nblob", "test.model:4: expected a shape or a statement, not 'blob'"},
        {"box at 1 2", ":1: expected a number before the end"},
        {"box at 1 nan 2", ":1: expected a number, not 'nan'"},
        {"box size 1 0 1", ":1: expected a number above 0"},
        {"sphere sides 2", ":1: expected a number from 3 to 48"},
        {"box color #12345g", ":1: '#12345g' is neither"},
        {"box {\n}", ":1: expected part, group"},
        {"part arm", ":1: expected '{'"},
        {"box\npart arm {\nbox", ":2: this '{' is never closed"},
        {"box\n}", ":2: this '}' closes nothing"},
        {"clip a 1 {\nleg turn x wave 3\n}", ":2: there is no part 'leg'"},
        {"use other", ":1: there is no model 'other'"},
        {"use test", ":1: 'test' uses itself"},
        {"repeat 256 {\nrepeat 256 {\nbox\n}\n}", "too large"},
    };
    for (const auto& fault : cases) {
        EXPECT_THAT([&] { ModelOf(fault.first); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr(fault.second)));
    }
}

TEST(Model, AFaultyResourceIsLoggedOnce) {
    EngineRig rig;
    EngineRig::ReplaceResource(ResourceKind::Model, "Models/faulty", "box size");
    auto& renderer = SceneRoot().AddChild("Thing").Add<MeshRenderer>("faulty");
    EXPECT_EQ(renderer.GetModel(), nullptr);
    // Asked again on purpose: the failure is remembered, so the single error below is not
    // repeated.
    EXPECT_EQ(renderer.GetModel(), nullptr);
    EXPECT_THAT(rig.Errors(), ElementsAre(HasSubstr("faulty.model:1:")));
}

TEST(Model, EveryShippedModelLoads) {
    EngineRig rig;
    for (const std::string& path : Resources::Get().List(ResourceKind::Model)) {
        // Takes off the folder, as in "Models/faulty", since models are loaded by name alone.
        LoadModel(path.substr(path.find('/') + 1));
    }
    EXPECT_THAT(rig.Errors(), testing::IsEmpty());
}

}  // namespace
}  // namespace engine
