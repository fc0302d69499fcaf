#include "engine/core/random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

float RandomFloat(float min, float max) {
    const double unit = static_cast<double>(Generator()()) / std::mt19937::max();
    return std::lerp(min, max, static_cast<float>(unit));
}

int RandomInt(int min, int max) {
    return std::uniform_int_distribution(min, std::max(min, max))(Generator());
}

void SeedRandom(std::uint32_t seed) {
    Generator().seed(seed);
}

}  // namespace engine
