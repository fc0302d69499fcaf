#pragma once

#include "synth/recipe.h"

namespace synth {

/// The finished sound: at the recipe's loudness, below full scale, and silent at both ends. A recipe that
/// makes no sound throws std::runtime_error.
Signal Render(const Recipe& recipe);

}  // namespace synth
