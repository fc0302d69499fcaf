/*
 * Runs each fuzz target as an ordinary test: first on the inputs kept in the folder of its name,
 * then on four pieces of noise. An exception that leaves the target fails the test.
 */
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "fuzz/targets.h"

namespace {

class ReplayTest : public testing::TestWithParam<fuzz::Target> {
protected:
    static void Play(const std::string& name, const std::string& input) {
        EXPECT_NO_THROW(GetParam().play(input)) << name;
    }
};

TEST_P(ReplayTest, KeptInputsAndFixedNoiseFindNothing) {
    std::error_code noneKept;
    const auto folder = std::filesystem::path(TILEBANG_CASES_DIR) / GetParam().name;
    // A target without a folder gives an empty loop, not an error.
    for (const auto& file : std::filesystem::directory_iterator(folder, noneKept)) {
        Play(file.path(), engine::ReadFile(file.path()).value());
    }

    for (unsigned seed = 1; seed <= 4; ++seed) {
        // The standard fixes this generator's output, so a seed gives the same noise on each
        // platform.
        std::mt19937 random(seed);
        std::string noise(2000, '\0');
        for (char& byte : noise) byte = static_cast<char>(random());
        Play("noise " + std::to_string(seed), noise);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplayTest, testing::ValuesIn(fuzz::kTargets),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
