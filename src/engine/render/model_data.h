#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/render/clip.h"
#include "engine/render/model.h"

namespace engine {

struct Model {
    std::vector<Clip> clips;
};

}  // namespace engine
