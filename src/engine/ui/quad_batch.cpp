/*
 * Collects shapes as one list of triangles, cut into runs that share a texture, scissor, shader
 * and blending, so that each run costs one draw call. AddQuad and AddFan pass their corners to
 * Append, which opens a run only when the state differs from the last one's. Shapes are not sorted
 * to save calls, since later ones must blend over earlier ones. Draw uploads all vertices at once
 * and replays the runs through Apply.
 */
#include "engine/ui/quad_batch.h"

#include <array>

namespace engine::ui {
namespace {

/// An opaque quad of this many pixels is worth a draw call of its own without blending, which also lets a
/// software rasteriser skip what it covers.
constexpr float kLargeArea = 200 * 200;

// Positions count pixels from the window's lower left. In a window 1000 pixels wide, x = 250
// becomes 250 / 1000 * 2 - 1 = -0.5.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 windowSize;
out vec2 texel;
flat out vec4 tint;
void main() {
    texel = uv;
    tint = color;
    gl_Position = vec4(position / windowSize * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr std::string_view kPlainShader = R"(
uniform sampler2D picture;
in vec2 texel;
flat in vec4 tint;
out vec4 result;
void main() { result = texture(picture, texel) * tint; })";

// Each step only scales or adds colours, so it works on premultiplied ones without dividing by
// alpha first.
constexpr std::string_view kGreyingShader = R"(
uniform sampler2D picture;
uniform float saturation;
in vec2 texel;
flat in vec4 tint;
out vec4 result;
void main() {
    vec4 color = texture(picture, texel) * tint;
    vec3 grey = dot(color.rgb, vec3(0.3, 0.55, 0.15)) * vec3(0.92, 1.0, 1.16);
    result = vec4(mix(grey, color.rgb, saturation), color.a);
})";

void SetCapability(GLenum capability, bool on) {
    (on ? glEnable : glDisable)(capability);
}

}  // namespace

QuadBatch::Shader::Shader(std::string_view fragmentSource)
    : program(kVertexShader, fragmentSource),
      windowSize(program.Uniform("windowSize")),
      saturation(program.Uniform("saturation")) {}

QuadBatch::QuadBatch() : plain(kPlainShader), greying(kGreyingShader) {
    // The indices 0, 1 and 2 must match the locations in the vertex shader.
    layout.Attribute(buffer, 0, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, corner.position));
    layout.Attribute(buffer, 1, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, corner.uv));
    layout.Attribute(buffer, 2, 4, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, color));
    glSamplerParameteri(nearest.Id(), GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest.Id(), GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearest.Id(), GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearest.Id(), GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void QuadBatch::AddQuad(const Pen& pen, const Box& box, const Box& uv) {
    const Box shown = box.Within(pen.clip);
    if (shown.Empty() || !pen.texture) return;
    // Texture coordinates come from the uncut box, so clipping cuts the picture instead of
    // squeezing it. If the clip removes the left half, the new left corners get the uv at 0.5.
    const auto corner = [&](float x, float y) {
        return Corner{{x, y}, uv.At((Vec2(x, y) - box.min) / box.Size())};
    };
    const std::array corners{corner(shown.min.x, shown.min.y), corner(shown.max.x, shown.min.y),
                             corner(shown.max.x, shown.max.y), corner(shown.min.x, shown.max.y)};
    // The area counts after clipping: 400 by 100 visible pixels just reach the limit. A faded
    // colour rules this out, because without blending it would replace what lies beneath.
    const bool covers = pen.opaque && pen.color.a >= 1 && shown.Size().x * shown.Size().y >= kLargeArea;
    Append({pen.texture, {}, pen.saturation, !covers, pen.filtered}, pen.color, corners);
}

void QuadBatch::AddFan(const Pen& pen, std::span<const Corner> corners) {
    if (!pen.texture || pen.clip.Empty()) return;
    // A turned shape cannot be clipped by moving its corners, so it needs the scissor. When every
    // corner is inside, the scissor stays empty and the fan can share a run with its neighbours.
    bool inside = true;
    for (const Corner& corner : corners) inside = inside && pen.clip.Contains(corner.position);
    Append({pen.texture, inside ? Box{} : pen.clip, pen.saturation, true, pen.filtered}, pen.color, corners);
}

void QuadBatch::Append(const State& state, Color color, std::span<const Corner> fan) {
    if (runs.empty() || runs.back().state != state) runs.push_back({state, vertices.size(), 0});
    // The blend function adds the source as it is, so the colour must already contain its alpha:
    // red at 0.5 becomes (0.5, 0, 0, 0.5).
    const Color premultiplied(Vec3(color) * color.a, color.a);
    // Four corners give the triangles 0 1 2 and 0 2 3, so a quad takes six vertices.
    for (std::size_t i = 2; i < fan.size(); ++i) {
        for (const Corner& corner : {fan[0], fan[i - 1], fan[i]}) vertices.push_back({corner, premultiplied});
    }
    runs.back().count = vertices.size() - runs.back().first;
}

void QuadBatch::Clear() {
    vertices.swap(lastVertices);
    runs.swap(lastRuns);
    vertices.clear();
    runs.clear();
}

void QuadBatch::Apply(const State& state, Vec2 windowSize) const {
    const Shader& shader = state.saturation == 1 ? plain : greying;
    shader.program.Use();
    glUniform2f(shader.windowSize, windowSize.x, windowSize.y);
    // OpenGL ignores writes to location -1, which it reports for a uniform that a program lacks,
    // as the plain one lacks this.
    glUniform1f(shader.saturation, state.saturation);
    state.texture->Bind();
    // A bound sampler overrides the texture's own filtering, and 0 gives it back.
    glBindSampler(0, state.filtered ? 0 : nearest.Id());
    SetCapability(GL_BLEND, state.blended);
    SetCapability(GL_SCISSOR_TEST, !state.scissor.Empty());
    const glm::ivec2 corner(state.scissor.min);
    const glm::ivec2 size(state.scissor.Size());
    glScissor(corner.x, corner.y, size.x, size.y);
}

void QuadBatch::Draw(glm::ivec2 windowSize) {
    if (runs.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowSize.x, windowSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    layout.Bind();
    buffer.Upload(GL_ARRAY_BUFFER, std::span<const Vertex>(vertices));

    for (const Run& run : runs) {
        Apply(run.state, windowSize);
        gl::DrawArrays(run.first, run.count);
    }

    // A sampler or scissor left on would also affect whatever is drawn or cleared next.
    glBindSampler(0, 0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine::ui
