/*
 * Creates and fills GL objects, and issues the draw calls. Shaders are compiled and linked when a
 * Program is constructed, while the draw functions work on whatever program and vertex array are
 * bound at the time. Each draw that is not empty adds to the one DrawStats that FrameDrawStats()
 * hands out.
 */
#include "engine/render/gl.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/render/draw_stats.h"

namespace engine {

DrawStats& FrameDrawStats() {
    static DrawStats stats;
    return stats;
}

namespace gl {
namespace {

// GLSL wants #version ahead of all other code, so this goes in front of each body.
constexpr std::string_view kPreamble = "#version 300 es\nprecision highp float;\n";

const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): GL's convention
}

void Count(std::size_t vertexCount) {
    ++FrameDrawStats().drawCalls;
    FrameDrawStats().triangles += static_cast<int>(vertexCount / 3);
}

/// Returns the compiler's messages.
std::string AttachShader(GLuint program, GLenum stage, std::string_view body) {
    const std::string source = std::string(kPreamble).append(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    std::array<char, 1024> log{};
    glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
    glAttachShader(program, shader);
    // This only marks the shader: GL keeps it while it is attached, and frees it along with the
    // program.
    glDeleteShader(shader);
    return log.data();
}

}  // namespace

void VertexArray::Attribute(const Buffer& buffer, GLuint location, int count, GLenum type, std::size_t stride,
                            std::size_t offset) const {
    Bind();
    // glVertexAttribPointer records the buffer bound at that moment in the bound vertex array, so
    // both binds come first.
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Id());
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, static_cast<GLsizei>(stride),
                          BufferOffset(offset));
}

Texture::Texture(glm::ivec2 size, GLenum format, GLint filter) {
    Bind();
    glTexStorage2D(GL_TEXTURE_2D, 1, format, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::Write(glm::ivec2 corner, glm::ivec2 size, GLenum layout, const void* pixels) const {
    Bind();
    // By default GL takes rows as padded to 4 bytes: a GL_RED row 5 wide would be read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner.x, corner.y, size.x, size.y, layout, GL_UNSIGNED_BYTE, pixels);
}

Program::Program(std::string_view vertexSource, std::string_view fragmentSource) {
    // A failed compile is not tested for by itself. It makes the link fail, and the messages
    // gathered here then go into the exception.
    std::string messages = AttachShader(name.Id(), GL_VERTEX_SHADER, vertexSource);
    messages += AttachShader(name.Id(), GL_FRAGMENT_SHADER, fragmentSource);
    glLinkProgram(name.Id());
    GLint linked = GL_FALSE;
    glGetProgramiv(name.Id(), GL_LINK_STATUS, &linked);
    if (linked) return;

    std::array<char, 1024> log{};
    glGetProgramInfoLog(name.Id(), log.size(), nullptr, log.data());
    // `name` is fully constructed by now, so the program is deleted even though the constructor
    // throws.
    throw std::runtime_error("cannot build a shader: " + messages + log.data());
}

void DrawArrays(std::size_t firstVertex, std::size_t vertexCount) {
    if (vertexCount == 0) return;
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(firstVertex), static_cast<GLsizei>(vertexCount));
    Count(vertexCount);
}

void DrawElements(std::size_t firstIndex, std::size_t indexCount) {
    if (indexCount == 0) return;
    // GL takes the start in bytes: a firstIndex of 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   BufferOffset(firstIndex * sizeof(std::uint32_t)));
    Count(indexCount);
}

void DrawLines(std::size_t vertexCount) {
    if (vertexCount == 0) return;
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertexCount));
    ++FrameDrawStats().drawCalls;
    FrameDrawStats().lines += static_cast<int>(vertexCount / 2);
}

}  // namespace gl
}  // namespace engine
