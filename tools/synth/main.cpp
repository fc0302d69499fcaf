/*
 * Turns the text of a recipe into a WAV file: parse, render, encode, write. Failures reach main as
 * exceptions and give status 1, while a wrong number of arguments gives 2.
 */
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/core.h>

#include "synth/render.h"
#include "synth/wav.h"

namespace {

void Synthesise(const char* recipeFile, const char* wavFile) {
    std::ostringstream recipe;
    // Inserting a buffer that yields no characters sets the fail bit, so an empty file ends here
    // just like a missing one.
    if (!(recipe << std::ifstream(recipeFile).rdbuf())) throw std::runtime_error("cannot read it");

    const std::string wav = synth::EncodeWav(synth::Render(synth::ParseRecipe(recipe.str())));
    // The flush makes a write error show in this test; the destructor would swallow it.
    if (!(std::ofstream(wavFile, std::ios::binary) << wav << std::flush)) {
        throw std::runtime_error(fmt::format("cannot write {}", wavFile));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "usage: tilebang-synth RECIPE.sound OUTPUT.wav\n");
        return 2;
    }
    try {
        Synthesise(argv[1], argv[2]);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", argv[1], error.what());
        return 1;
    }
}
