/*
 * Reads a recipe line by line into tracks of notes, with time counted in steps. ReadLine takes the
 * command from the line, and Obey picks the code that reads further words from the same shared
 * stream. A voice or phrase must be defined above the line that uses it. Each voice has one track,
 * and every further play line for it goes on where the last one stopped. Errors are thrown without
 * a place, and ParseRecipe adds the line number.
 */
#include "synth/recipe.h"

#include <charconv>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace synth {
namespace {

using Words = std::vector<std::string>;

// The member pointer lets DefineVoice set a field by its name in the recipe. Both limits are
// themselves allowed.
struct Parameter {
    float Voice::*field;
    float min;
    float max;
};

const std::map<std::string, Wave> kWaves = {
    {"sine", Wave::Sine}, {"triangle", Wave::Triangle}, {"square", Wave::Square}, {"saw", Wave::Saw},
    {"bell", Wave::Bell}, {"rumble", Wave::Rumble},     {"hiss", Wave::Hiss},
};

const std::map<std::string, Parameter> kParameters = {
    {"gain", {&Voice::gain, 0, 10}},           {"attack", {&Voice::attack, 0.001f, 5}},
    {"release", {&Voice::release, 0.001f, 5}}, {"decay", {&Voice::decay, 0, 10}},
    {"mellow", {&Voice::mellow, 0, 10}},       {"shift", {&Voice::shift, -48, 48}},
    {"slide", {&Voice::slide, -72, 72}},       {"vibrato", {&Voice::vibrato, 0, 12}},
};

/// Semitones above C, with a space for each black key.
constexpr std::string_view kScale = "C D EF G A B";
constexpr std::string_view kRest = ".";
constexpr std::string_view kHold = "-";
constexpr std::string_view kBarLine = "|";

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

// For the constant tables Table is deduced as const and the result is read-only, while
// recipe.tracks gives a reference that Play can write to.
template <class Table>
auto& Lookup(Table& table, const std::string& name, std::string_view kind) {
    const auto found = table.find(name);
    if (found == table.end()) Fail("there is no {} '{}'", kind, name);
    return found->second;
}

template <class Number>
Number ParseNumber(std::string_view text, Number min, Number max) {
    Number value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool whole = result.ec == std::errc() && result.ptr == text.data() + text.size();
    // The whole word must be used up, so "3x" fails although from_chars reads a 3. The range test
    // is a negated "inside" because from_chars accepts "nan", which would pass a test for being
    // outside.
    if (!whole || !(value >= min && value <= max)) Fail("'{}' is not a number from {} to {}", text, min, max);
    return value;
}

/// "C4", "F#5" or "Bb3".
float ParsePitch(const std::string& name) {
    const bool sharp = name.size() == 3 && name[1] == '#';
    const bool flat = name.size() == 3 && name[1] == 'b';
    // The length is tested first, so the empty name in "C4++E4" does not get as far as back().
    const bool shaped = (name.size() == 2 || sharp || flat) && name.back() >= '0' && name.back() <= '9';
    const std::size_t key = shaped ? kScale.find(name[0]) : std::string_view::npos;
    if (key == std::string_view::npos) Fail("'{}' is neither a note nor a phrase", name);
    // The place in kScale is the number of semitones above C, and C4 comes out as 60, as in MIDI.
    // "F#5" gives 12 * 6 + 5 + 1 = 78 and "Bb3" gives 12 * 4 + 11 - 1 = 58.
    return static_cast<float>(12 * (name.back() - '0' + 1) + static_cast<int>(key) + sharp - flat);
}

/// What stands before and after the first `separator`.
std::pair<std::string, std::string> Cut(const std::string& word, char separator) {
    const std::size_t at = word.find(separator);
    // Without a separator `at` is npos, so the first part is the whole word and the second is
    // empty.
    return {word.substr(0, at), at == std::string::npos ? "" : word.substr(at + 1)};
}

// Lengthens the notes that end exactly at the current step, which means every note of a chord. In
// "C4 - -" the note grows from 1 step to 3. After a rest no note ends here, so a hold just adds
// silence.
void Hold(Track& track) {
    for (Note& note : track.notes) {
        if (note.start + note.length == track.steps) ++note.length;
    }
}

// The notes of a chord such as "C4+E4+G4" share one start, and Play moves on by a single step for
// all of them.
void Strike(Track& track, const std::string& chord) {
    std::istringstream names(chord);
    for (std::string name; std::getline(names, name, '+');) {
        track.notes.push_back({.pitch = ParsePitch(name), .start = track.steps, .length = 1});
    }
}

class Parser {
public:
    Recipe recipe;

    void ReadLine(const std::string& text) {
        // A new stream also clears the end-of-line state that the previous line left behind.
        line = std::istringstream(text);
        std::string command;
        // Skips blank lines and comments. A '#' further along a line does not start a comment but
        // is read as a word.
        if (!(line >> command) || command.starts_with('#')) return;
        Obey(command);
        if (std::string extra; line >> extra) Fail("'{}' is one word too many", extra);
    }

private:
    void Obey(const std::string& command) {
        if (command == "voice") return DefineVoice();
        if (command == "phrase") return DefinePhrase();
        if (command == "play") return Play();
        if (command == "echo") return SetEcho();

        if (command == "step") {
            recipe.step = ParseNumber(NextWord(), 0.005f, 2.0f);
        } else if (command == "swing") {
            recipe.swing = ParseNumber(NextWord(), 0.0f, 0.5f);
        } else if (command == "level") {
            recipe.level = ParseNumber(NextWord(), -20.0f, 3.0f);
        } else if (command == "bar") {
            // The type of the limits decides what is read: with whole numbers here, "bar 7.5"
            // fails.
            stepsPerBar = ParseNumber(NextWord(), 1, 64);
        } else {
            Fail("there is no command '{}'", command);
        }
    }

    std::string NextWord() {
        std::string word;
        if (!(line >> word)) Fail("the line ends too soon");
        return word;
    }

    void SetEcho() {
        recipe.echoSeconds = ParseNumber(NextWord(), 0.01f, 1.0f);
        recipe.echoGain = ParseNumber(NextWord(), 0.0f, 0.7f);
    }

    void DefineVoice() {
        // Creates the track at its first mention. A second voice line for the same name changes
        // the sound but keeps the notes, and settings that it leaves out keep their values.
        Voice& voice = recipe.tracks[NextWord()].voice;
        voice.wave = Lookup(kWaves, NextWord(), "wave");
        for (std::string setting; line >> setting;) {
            const auto [name, value] = Cut(setting, '=');
            const Parameter& parameter = Lookup(kParameters, name, "parameter");
            voice.*parameter.field = ParseNumber(value, parameter.min, parameter.max);
        }
    }

    void DefinePhrase() {
        const std::string name = NextWord();
        // The steps are read before the name is entered, so a phrase that mentions itself keeps
        // that word as it stands. Words are not checked as notes until Play strikes them, so a
        // misspelt one is reported at the play line.
        if (!phrases.emplace(name, ReadSteps()).second) Fail("there is a phrase '{}' already", name);
    }

    /// The rest of the line, with phrases and repeats written out.
    Words ReadSteps() {
        Words steps;
        for (std::string word; line >> word;) {
            const auto [name, times] = Cut(word, '*');
            // Stored phrases are already written out, so one lookup is enough. After "phrase riff
            // C4 -", the words "riff*2 ." become "C4 - C4 - .". A phrase named like a note takes
            // that note's place.
            const Words once = phrases.contains(name) ? phrases[name] : Words{name};
            for (int left = times.empty() ? 1 : ParseNumber(times, 1, 999); left > 0; --left) {
                steps.insert(steps.end(), once.begin(), once.end());
            }
        }
        return steps;
    }

    void Play() {
        Track& track = Lookup(recipe.tracks, NextWord(), "voice");
        for (const std::string& word : ReadSteps()) {
            if (word == kBarLine) {
                // A bar line is only a check and takes no step, unlike a rest, a hold or a chord.
                CheckBarLine(track.steps);
                continue;
            }
            if (word == kHold) {
                Hold(track);
            } else if (word != kRest) {
                Strike(track, word);
            }
            ++track.steps;
        }
    }

    void CheckBarLine(int steps) const {
        // Counts from the start of the track with the bar length now in force. With 4 steps to a
        // bar, a bar line after 6 steps fails inside bar 6 / 4 + 1 = 2. The initial length of 1
        // accepts one anywhere.
        if (steps % stepsPerBar != 0) Fail("a bar line comes inside bar {}", steps / stepsPerBar + 1);
    }

    std::istringstream line;
    std::map<std::string, Words> phrases;
    int stepsPerBar = 1;
};

}  // namespace

Recipe ParseRecipe(const std::string& text) {
    Parser parser;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        try {
            parser.ReadLine(line);
        } catch (const std::runtime_error& error) {
            Fail("line {}: {}", number, error.what());
        }
    }
    return parser.recipe;
}

}  // namespace synth
