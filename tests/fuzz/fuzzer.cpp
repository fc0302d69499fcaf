// What libFuzzer calls. scripts/fuzz.sh runs it.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const fuzz::Target& target = ChosenTarget();
    target.play({reinterpret_cast<const char*>(bytes), size});
    return 0;
}
