#include "engine/render/renderer.h"

#include <cstddef>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "engine/core/screen.h"
#include "engine/render/draw_list.h"
#include "engine/render/draw_stats.h"
#include "engine/render/gl.h"

namespace engine {
namespace {

constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aExtra;
out vec4 color;
out vec2 coordinates;
flat out vec3 falloff;
void main() {
    gl_Position = aPosition;
    color = aColor;
    coordinates = aExtra.xy;
    falloff = aExtra;
})";

constexpr std::string_view kFaceShader = R"(
in vec4 color;
out vec4 pixel;
void main() { pixel = vec4(color.rgb, 1.0); })";

constexpr std::string_view kFringeShader = R"(
in vec4 color;
flat in vec3 falloff;
out vec4 pixel;
void main() { pixel = vec4(color.rgb, 1.0) * clamp(dot(falloff, vec3(gl_FragCoord.xy, 1.0)), 0.0, 1.0); })";

constexpr std::string_view kSpriteShader = R"(
uniform sampler2D atlas;
in vec4 color;
in vec2 coordinates;
out vec4 pixel;
void main() { pixel = color * texture(atlas, coordinates); })";

/// Drawing the ground apart saves time on four processors and costs a little on fifteen.
constexpr int kFewProcessors = 8;

/// Those that this process may run on: the software rasteriser starts a thread for each.
int UsableProcessors() {
#ifdef __linux__
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return CPU_COUNT(&allowed);
#endif
    return static_cast<int>(std::thread::hardware_concurrency());
}

/// A shader with the buffers that feed it, refilled for each draw.
template <class Vertex>
class Pass {
public:
    /// The position opens the vertex. `extraCount` floats may follow at `extraOffset`.
    Pass(std::string_view fragmentShader, int positionCount, int extraCount = 0, std::size_t extraOffset = 0)
        : program(kVertexShader, fragmentShader) {
        layout.Attribute(vertexBuffer, 0, positionCount, GL_FLOAT, sizeof(Vertex), 0);
        layout.Attribute(vertexBuffer, 1, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, color));
        if (extraCount > 0)
            layout.Attribute(vertexBuffer, 2, extraCount, GL_FLOAT, sizeof(Vertex), extraOffset);
    }

    /// `apart` goes in a draw of its own.
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                       std::span<const std::uint32_t> apart = {}) {
        Load(vertices);
        indexBuffer.Upload(GL_ELEMENT_ARRAY_BUFFER, indices, apart);
        gl::DrawElements(0, indices.size());
        gl::DrawElements(indices.size(), apart.size());
    }

    void DrawLines(std::span<const Vertex> vertices) {
        Load(vertices);
        gl::DrawLines(vertices.size());
    }

private:
    void Load(std::span<const Vertex> vertices) {
        program.Use();
        layout.Bind();
        vertexBuffer.Upload(GL_ARRAY_BUFFER, vertices);
    }

    gl::Program program;
    gl::VertexArray layout;
    gl::Buffer vertexBuffer;
    gl::Buffer indexBuffer;
};

}  // namespace

class Renderer::Passes {
public:
    Passes() {
        pictures.Write({0, 0}, atlas::kSize, GL_RGBA, atlas::Paint().data());
        // These were the last shaders, and the compiler holds megabytes.
        glReleaseShaderCompiler();

        // A driver may finish a shader only at its first use, so each draws something of no size.
        list.meshes.vertices = {{.clip = {0, 0, 0, 1}}};
        list.meshes.fringes.resize(2);
        list.shadows.vertices = {{.clip = {0, 0, 0, 1}}};
        list.meshes.indices = list.shadows.indices = {0, 0, 0};
        DrawModels();
    }

    void Draw(const View& view) {
        list.FindModels(view);
        // The ground is cheap to hand over and covers the window, so a software rasteriser's threads can fill
        // it in while this one prepares the rest. What the rest then covers is filled twice, which a few
        // processors do in time they would otherwise wait, but many would not.
        if (groundFirst) {
            list.AddBackdrop(view);
            DrawFaces();
        }
        list.AddModels(view);
        DrawModels();
        list.CollectEffects(view);
        sprites.DrawTriangles(list.effects.vertices, list.effects.indices);
    }

private:
    void DrawFaces() {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        faces.DrawTriangles(list.meshes.vertices, list.meshes.indices, list.meshes.crossing);
        // A software rasteriser's threads fill these in while this one prepares the rest.
        glFlush();
    }

    /// Leaves the state as the effects need it.
    void DrawModels() {
        DrawFaces();
        // Shadows and effects share all their state, so the first blast finds its shader compiled.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        fringes.DrawLines(list.meshes.fringes);
        pictures.Bind();
        sprites.DrawTriangles(list.shadows.vertices, list.shadows.indices);
        glFlush();
    }

    const bool groundFirst = UsableProcessors() <= kFewProcessors;
    DrawList list;
    gl::Texture pictures{atlas::kSize, GL_RGBA8};
    Pass<MeshBatch::FaceVertex> faces{kFaceShader, 4};
    Pass<MeshBatch::FringeVertex> fringes{kFringeShader, 3, 3, offsetof(MeshBatch::FringeVertex, falloff)};
    Pass<SpriteBatch::Vertex> sprites{kSpriteShader, 4, 2, offsetof(SpriteBatch::Vertex, coordinates)};
};

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::WarmUp() {
    if (!passes) passes = std::make_unique<Passes>();
}

void Renderer::Draw() {
    const Camera* camera = Camera::Main();
    if (camera) WarmUp();
    FrameDrawStats() = {};
    const Color background = camera ? camera->background : Rgb(0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(background.x, background.y, background.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | (camera ? GL_DEPTH_BUFFER_BIT : 0));

    const glm::ivec2 size = DevicePixels();
    if (camera) {
        const glm::ivec2 margin = size * (View::kGuardBand - 1) / 2;
        glViewport(-margin.x, -margin.y, size.x * View::kGuardBand, size.y * View::kGuardBand);
        passes->Draw(View(*camera));
    }
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

}  // namespace engine
