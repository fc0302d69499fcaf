// Draws models to a PNG, straight from their source files and without a display. See docs/models.md.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <CLI/CLI.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/animator.h"
#include "engine/render/draw_stats.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_data.h"
#include "engine/render/screenshot.h"
#include "engine/render/view.h"
#include "engine/runtime/display.h"

namespace {

using namespace engine;

constexpr glm::ivec2 kStripSize{1280, 300};
constexpr float kMatchPitch = 65;
constexpr float kMatchHeight = 9.54f;
constexpr float kCharacterScale = 0.08f;
/// A model taller than this is taken to be in character units.
constexpr float kTallestProp = 6;

// A checkerboard: the two tiles of a step lie one cell apart both ways, and the steps are two
// cells long. The large quad lies 0.05 lower, so that it does not fight with the tiles for the
// same depth.
constexpr const char* kFloor = R"(
quad size 200 at 0 -0.05 0 color #8cc468
repeat 25 at 2 0 0 {
    repeat 5 at 0 0 2 {
        quad at -24 0 -4 color #97cd72
        quad at -23 0 -3 color #97cd72
    }
})";

struct Options {
    std::vector<std::string> models;
    std::string folder = MODEL_FOLDER;
    std::string output = "preview.png";
    std::string clip = "idle";
    float time = 0;
    float yaw = 160;
    float scale = 0;
    std::uint32_t tint = 0xE8483C;
};

// ParseModel calls back for source text by name. A file that cannot be opened gives nullopt, which
// keeps it apart from an empty one.
std::shared_ptr<const Model> ReadModel(const std::string& folder, const std::string& name) {
    return ParseModel(name, [&](const std::string& wanted) -> std::optional<std::string> {
        std::ifstream file(folder + "/" + wanted + ".model");
        if (!file) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(file), {});
    });
}

/// Stands the models in a row along x, on whole cells, and returns the space that they take.
Bounds LineUp(const Options& options) {
    Bounds row;
    for (const std::string& name : options.models) {
        const auto model = ReadModel(options.folder, name);
        const Vec3 size = model->bounds.Size();
        const float scale = options.scale > 0 ? options.scale : (size.y > kTallestProp ? kCharacterScale : 1);
        // A little over half the wider side, which leaves a gap between neighbours. If the row
        // ends at x = 3.2, a model 2 wide has radius 1.2, stands at ceil(4.4) = 5 and takes up 3.8
        // to 6.2.
        const float radius = std::max(size.x, size.z) * scale * 0.6f;
        // One that is built around its middle is lifted onto the floor.
        const Vec3 place{std::ceil(row.max.x + radius), std::max(0.f, -model->bounds.min.y * scale), 0};
        const Bounds space{{place.x - radius, 0, -radius}, {place.x + radius, size.y * scale, radius}};
        row = name == options.models.front() ? space : row.Joined(space);

        Object& object = SceneRoot().AddChild(name);
        object.SetPosition(place);
        object.SetRotation(Yaw(options.yaw));
        object.SetLocalScale(Vec3(scale));
        object.Add<MeshRenderer>(model).material.tint = Rgb(options.tint);
        object.Add<Animator>().states = {{.name = options.clip}};
    }
    return row;
}

void Aim(Camera& camera, Vec3 target, float pitch, float distance, float visibleHeight) {
    // Half the visible height over the distance is the tangent of half the angle, so exactly
    // visibleHeight fits the picture at the target. A height of 2 at distance 1 gives 2 * atan(1),
    // or 90 degrees.
    camera.fieldOfView = glm::degrees(2 * std::atan(visibleHeight / 2 / distance));
    camera.nearPlane = distance / 4;
    camera.Self().SetRotation(Euler({pitch, 0, 0}));
    // Forward follows from the rotation, so the rotation has to be set first.
    camera.Self().SetPosition(target - camera.Self().Forward() * distance);
}

void Preview(const Options& options) {
    // Has to come before the display opens its window. The last argument, 0, leaves a driver that
    // is already set in the environment as it is.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    Display display("Preview", kStripSize);
    display.window.PumpEvents(Input::Get());

    const Bounds row = LineUp(options);
    constexpr float kStep = 0.01f;
    // Counts from 0 up to and including the rounded quotient, so even time 0 runs one step and
    // poses the models; 0.5 seconds runs 51. Rounding keeps a quotient such as 49.999 from losing
    // a step.
    for (int step = 0; step <= std::lround(options.time / kStep); ++step) engine.Step(kStep);

    // The match shows this much of the world in a strip's height.
    auto& camera = SceneRoot().AddChild("Camera").Add<Camera>();
    // A camera 9.54 above the floor that looks down at 65 degrees meets it 9.54 / sin(65°), or
    // about 10.53, away.
    const float distance = kMatchHeight / std::sin(glm::radians(kMatchPitch));
    // Reads the field of view that a new camera starts with, so it must be worked out before the
    // first Aim, which overwrites it.
    const float matchHeight =
        2 * distance * std::tan(glm::radians(camera.fieldOfView) / 2) * kStripSize.y / 720;
    const Vec3 size = row.Size();
    // The width is turned into the height that it needs at the strip's proportions: a row 12.8
    // wide needs 12.8 * 300 / 1280 = 3. The largest need wins, and a quarter is added as a margin,
    // here making 3.75.
    const float closeHeight = std::max({size.x * kStripSize.y / kStripSize.x, size.y, size.z}) * 1.25f;
    // A wide row is seen from further back through a narrower angle, which keeps perspective from
    // stretching the models at its ends.
    const float closeDistance = std::max(distance, size.x * 2);

    // This picture is drawn only to be counted. The floor is added afterwards, so that its
    // triangles stay out of the figures.
    Aim(camera, row.Center(), kMatchPitch, closeDistance, closeHeight);
    display.Draw();
    fmt::print("{} triangles and {} lines in sight\n", FrameDrawStats().triangles, FrameDrawStats().lines);

    SceneRoot().AddChild("Floor").Add<MeshRenderer>(ParseModel("floor", [](auto&) { return kFloor; }));
    // Every strip is as wide as the sheet, so appending its pixels adds whole rows: three strips
    // of 1280 by 300 make 1280 by 900.
    Screenshot sheet{kStripSize.x};
    // Each shot packs the pitch, the distance and the visible height for Aim into x, y and z.
    for (const Vec3 shot :
         {Vec3(kMatchPitch, distance, matchHeight), Vec3(kMatchPitch, closeDistance, closeHeight),
          Vec3(12, closeDistance, closeHeight)}) {
        Aim(camera, row.Center(), shot.x, shot.y, shot.z);
        display.Draw();
        const Screenshot strip = Screenshot::Take();
        sheet.pixels.insert(sheet.pixels.end(), strip.pixels.begin(), strip.pixels.end());
    }
    sheet.SavePng(options.output);
}

}  // namespace

int main(int argc, char** argv) try {
    Options options;
    CLI::App app("Draws models as the match shows them, closer, and from the front.");
    // Options take this setting over when they are added, so it has to come first. The help then
    // shows the values from Options.
    app.option_defaults()->always_capture_default();
    app.add_option("models", options.models, "Paths below the model folder, without .model")->required();
    app.add_option("-o,--output", options.output, "The PNG to write");
    app.add_option("--folder", options.folder, "The model folder");
    app.add_option("--clip", options.clip, "The clip to pose");
    app.add_option("--time", options.time, "Seconds into the clip")->check(CLI::Range(0.0, 60.0));
    app.add_option("--yaw", options.yaw, "Degrees; 180 faces the camera and 0 is as a map places it");
    app.add_option("--scale", options.scale, "0 takes 0.08 for a model over 6 units tall, and else 1");
    // The default is written out because the captured one would appear as a decimal number. It has
    // to be kept equal to the one in Options.
    app.add_option("--tint", options.tint, "As 0xRRGGBB")->default_str("0xE8483C");
    // Returns from main by itself after --help or a wrong argument.
    CLI11_PARSE(app, argc, argv);
    Preview(options);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    Log(LogLevel::Error, error.what());
    return EXIT_FAILURE;
}
