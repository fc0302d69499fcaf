#pragma once

#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>

namespace engine {

struct Screenshot {
    /// What has been drawn into the window since it was last presented.
    static Screenshot Take();

    /// Throws std::runtime_error when the file cannot be written.
    void SavePng(const std::string& file) const;

    int width = 0;
    /// Row by row from the top.
    std::vector<glm::u8vec4> pixels;
};

}  // namespace engine
