#pragma once

// Private to the engine. Needs the window's context to be current.

#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/gl.h"
#include "engine/ui/box.h"

namespace engine::ui {

/// Gathers textured shapes in device pixels and draws them in order, with as few calls as it can.
class QuadBatch {
public:
    struct Pen {
        const gl::Texture* texture = nullptr;
        Box clip;
        Color color = kWhite;
        float saturation = 1;
        /// The texture has no see-through part here.
        bool opaque = false;
        /// The texture does not line up with the pixels, and is smoothed.
        bool filtered = false;
    };

    struct Corner {
        Vec2 position;
        Vec2 uv;

        bool operator==(const Corner&) const = default;
    };

    QuadBatch();

    void AddQuad(const Pen& pen, const Box& box, const Box& uv);
    /// Triangles that all share the first corner.
    void AddFan(const Pen& pen, std::span<const Corner> corners);

    void Clear();
    /// Whether the shapes differ from those that the last Clear() removed.
    bool Changed() const { return vertices != lastVertices || runs != lastRuns; }
    /// Over whatever the window already shows.
    void Draw(glm::ivec2 windowSize);

private:
    struct Vertex {
        Corner corner;
        Color color;

        bool operator==(const Vertex&) const = default;
    };

    struct State {
        const gl::Texture* texture;
        /// Empty when the shapes need none.
        Box scissor;
        float saturation;
        bool blended;
        bool filtered;

        bool operator==(const State&) const = default;
    };

    struct Run {
        State state;
        std::size_t first;
        std::size_t count;

        bool operator==(const Run&) const = default;
    };

    struct Shader {
        explicit Shader(std::string_view fragmentSource);

        gl::Program program;
        GLint windowSize;
        GLint saturation;
    };

    void Append(const State& state, Color color, std::span<const Corner> fan);
    void Apply(const State& state, Vec2 windowSize) const;

    Shader plain;
    Shader greying;
    gl::Name<glGenSamplers, glDeleteSamplers> nearest;
    gl::Buffer buffer;
    gl::VertexArray layout;
    std::vector<Vertex> vertices;
    std::vector<Run> runs;
    std::vector<Vertex> lastVertices;
    std::vector<Run> lastRuns;
};

}  // namespace engine::ui
