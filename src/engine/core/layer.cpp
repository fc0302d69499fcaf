/*
 * Numbers layer names in order of first use.
 */
#include "engine/core/layer.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

Layer LayerNamed(std::string_view name) {
    static std::vector<std::string> names{"Default"};
    const auto index = std::ranges::find(names, name) - names.begin();
    // Reached only by a new name when all 32 places are taken; "Default" holds 0, so 31 others
    // fit.
    if (index == kLayerCount) throw std::length_error("no layer is left for " + std::string(name));
    if (index == std::ssize(names)) names.emplace_back(name);
    return static_cast<Layer>(index);
}

}  // namespace engine
