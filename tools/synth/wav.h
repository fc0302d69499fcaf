#pragma once

#include <string>

#include "synth/voice.h"

namespace synth {

/// The bytes of a 16-bit mono WAV file.
std::string EncodeWav(const Signal& signal);

}  // namespace synth
