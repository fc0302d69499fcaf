#pragma once

#include <span>

#include "engine/render/model_data.h"
#include "engine/render/shape.h"

namespace engine {

/// Joins shapes that move as one, leaving out the faces and edges that lie inside another of them.
Mesh BuildMesh(std::span<const Shape> shapes);

}  // namespace engine
