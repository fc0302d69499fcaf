#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/model_data.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/trail.h"
#include "engine/render/view.h"

namespace engine {

/// A stream of see-through quads from the atlas, drawn in the order in which they were added. Colours are
/// premultiplied, so that covering and glowing ones share a draw call.
class SpriteBatch {
public:
    struct Vertex {
        glm::vec4 clip;
        Vec2 coordinates;
        glm::u8vec4 color;
    };

    void Clear();
    void AddShadow(const View& view, const Model::Shadow& shadow, const Placement& owner);
    void AddParticle(const View& view, const Particle& particle, const Emitter& emitter);
    void AddTrail(const View& view, const Trail& trail);

    std::vector<Vertex> vertices;
    /// Three to a triangle.
    std::vector<std::uint32_t> indices;

private:
    /// `across` and `along` reach from the middle to the picture's right and top.
    void AddPicture(const View& view, atlas::Picture picture, Vec3 middle, Vec3 across, Vec3 along,
                    glm::u8vec4 color);
    /// Makes a quad of the last four vertices, which zigzag.
    void CloseQuad();
};

}  // namespace engine
