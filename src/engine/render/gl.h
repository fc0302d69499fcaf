#pragma once

// Private to the engine. Everything here needs the window's context to be current.

#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

#include <GLES3/gl3.h>
#include <glm/vec2.hpp>

namespace engine::gl {

/// Owns one GL name.
template <auto Create, auto Delete>
class Name {
public:
    Name() { Create(1, &id); }
    Name(Name&& other) noexcept : id(std::exchange(other.id, 0)) {}
    Name& operator=(Name&& other) noexcept {
        std::swap(id, other.id);
        return *this;
    }
    ~Name() { Delete(1, &id); }

    GLuint Id() const { return id; }

private:
    GLuint id = 0;
};

class Buffer : public Name<glGenBuffers, glDeleteBuffers> {
public:
    /// Binds the buffer to `target` and replaces its contents.
    template <class T>
    void Upload(GLenum target, std::span<const T> items, GLenum usage = GL_STREAM_DRAW) {
        glBindBuffer(target, Id());
        glBufferData(target, static_cast<GLsizeiptr>(items.size_bytes()), items.data(), usage);
    }

    /// Likewise, with `second` following `first`.
    template <class T>
    void Upload(GLenum target, std::span<const T> first, std::span<const T> second,
                GLenum usage = GL_STREAM_DRAW) {
        if (second.empty()) return Upload(target, first, usage);
        glBindBuffer(target, Id());
        glBufferData(target, static_cast<GLsizeiptr>(first.size_bytes() + second.size_bytes()), nullptr,
                     usage);
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(first.size_bytes()), first.data());
        glBufferSubData(target, static_cast<GLintptr>(first.size_bytes()),
                        static_cast<GLsizeiptr>(second.size_bytes()), second.data());
    }
};

class VertexArray : public Name<glGenVertexArrays, glDeleteVertexArrays> {
public:
    void Bind() const { glBindVertexArray(Id()); }
    /// Binds the array and feeds shader input `location` from `buffer`. Integer types read as 0..1.
    void Attribute(const Buffer& buffer, GLuint location, int count, GLenum type, std::size_t stride,
                   std::size_t offset) const;
};

/// Clamped at its edges, without mipmaps.
class Texture : public Name<glGenTextures, glDeleteTextures> {
public:
    /// `format` is a sized one such as GL_RGBA8. The texture is left bound, with undefined contents.
    Texture(glm::ivec2 size, GLenum format, GLint filter = GL_LINEAR);

    void Bind() const { glBindTexture(GL_TEXTURE_2D, Id()); }
    /// Binds the texture and fills a part of it from tightly packed bytes, laid out as GL_RGBA or GL_RED.
    void Write(glm::ivec2 corner, glm::ivec2 size, GLenum layout, const void* pixels) const;
};

class Program {
public:
    /// The sources start after the version and precision lines. A faulty one throws with the driver's log.
    Program(std::string_view vertexSource, std::string_view fragmentSource);

    void Use() const { glUseProgram(name.Id()); }
    GLint Uniform(const char* uniform) const { return glGetUniformLocation(name.Id(), uniform); }

private:
    static void Create(GLsizei, GLuint* id) { *id = glCreateProgram(); }
    static void Delete(GLsizei, const GLuint* id) { glDeleteProgram(*id); }

    Name<Create, Delete> name;
};

/// These draw triangles from the bound vertex array and count towards FrameDrawStats().
void DrawArrays(std::size_t firstVertex, std::size_t vertexCount);
/// The indices are 32 bits wide.
void DrawElements(std::size_t firstIndex, std::size_t indexCount);
/// Likewise, but lines of two vertices each.
void DrawLines(std::size_t vertexCount);

}  // namespace engine::gl
