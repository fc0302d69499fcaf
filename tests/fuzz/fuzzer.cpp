// What libFuzzer calls. scripts/fuzz.sh runs it.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "fuzz/targets.h"

namespace {

const fuzz::Target& ChosenTarget() {
    const char* name = std::getenv("TILEBANG_FUZZ_TARGET");
    const auto* chosen = std::ranges::find(fuzz::kTargets, name ? name : "", &fuzz::Target::name);
    if (chosen != fuzz::kTargets.end()) return *chosen;

    std::fputs("TILEBANG_FUZZ_TARGET must name a target of tests/fuzz/targets.h\n", stderr);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

// Weak, because the replay tests are built from this file too, and without libFuzzer.
extern "C" [[gnu::weak]] std::size_t LLVMFuzzerMutate(std::uint8_t* bytes, std::size_t size,
                                                      std::size_t room);

/// A run is too slow to spend on one changed byte each time, so mostly a start goes on in a whole new way.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* bytes, std::size_t size, std::size_t room,
                                               unsigned seed) {
    std::mt19937 random(seed);
    if (ChosenTarget().play == fuzz::PlayLookup || random() % 4 == 0)
        return LLVMFuzzerMutate(bytes, size, room);
    const std::size_t kept = random() % 2 == 0 ? 0 : random() % (std::min(size, room) + 1);
    std::generate(bytes + kept, bytes + room, [&] { return static_cast<std::uint8_t>(random()); });
    return room;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const fuzz::Target& target = ChosenTarget();
    target.play({reinterpret_cast<const char*>(bytes), size});
    return 0;
}
