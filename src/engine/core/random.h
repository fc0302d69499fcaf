#pragma once

#include <cstdint>

namespace engine {

/// Both ends are possible.
float RandomFloat(float min, float max);
int RandomInt(int min, int max);

/// Makes the numbers that follow repeatable.
void SeedRandom(std::uint32_t seed);

}  // namespace engine
