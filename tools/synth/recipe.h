#pragma once

#include <map>
#include <string>
#include <vector>

#include "synth/voice.h"

namespace synth {

struct Note {
    float pitch;
    /// Both in steps.
    int start;
    int length;
};

struct Track {
    Voice voice;
    std::vector<Note> notes;
    int steps = 0;
};

/// One effect or tune, as docs/sounds.md describes it.
struct Recipe {
    /// In seconds.
    float step = 0.1f;
    /// How late every second step comes, as a share of a step.
    float swing = 0;
    /// In decibels, from the loudness that all effects share.
    float level = 0;
    float echoSeconds = 0;
    float echoGain = 0;
    std::map<std::string, Track> tracks;
};

/// Throws std::runtime_error, whose text names the faulty line.
Recipe ParseRecipe(const std::string& text);

}  // namespace synth
