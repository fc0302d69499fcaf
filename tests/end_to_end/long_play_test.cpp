#include <optional>

#include <fmt/format.h>

#include "end_to_end/end_to_end_test.h"
#include "link/client.h"

// ASan and TSan, under which the tests are usually built, replace the allocator and count for it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TILEBANG_HEAP_IS_COUNTED
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TILEBANG_HEAP_IS_COUNTED
#endif
#endif

#ifdef TILEBANG_HEAP_IS_COUNTED
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

/// Of the whole process, so the server's too. None where no allocator counts them.
std::optional<std::size_t> HeapBytes() {
#ifdef TILEBANG_HEAP_IS_COUNTED
    return __sanitizer_get_current_allocated_bytes();
#else
    return std::nullopt;
#endif
}

class LongPlayTest : public EndToEndTest {
protected:
    struct Usage {
        std::size_t objects;
        std::size_t handlers;
        std::optional<std::size_t> heapBytes;
    };

    /// Both use their skill and are trapped by their own bombs, and the rival then gives up: so early that
    /// the player is paid no win.
    void PlayShortMatch(protoPB::EGameType mode, protoPB::ERoleType rivalCharacter) {
        WirePlayer& rival = others.front();
        Host(mode, {rivalCharacter});
        TapKey(engine::Key::Q);
        TapKey(engine::Key::Space);
        rival.UseSkill(server::Direction::Down);
        rival.DropBomb(Arena().CellOf(OnServer(rival.Number())));
        AwaitLife(Me(), server::Life::Trapped);
        RunFrames(2);
        rival.ExitRoom();
        Collect({});
    }

    Usage Measure() {
        EXPECT_THAT(Errors(), testing::IsEmpty());
        ClearLog();
        TakeSounds();
        others.front().TakeAll();
        return {engine::Referable::LiveCount(), Client::GetInstance()->HandlerCount(), HeapBytes()};
    }
};

TEST_F(LongPlayTest, AHundredMatchesLeaveNothingBehind) {
    constexpr std::array kModes{protoPB::GTMelee, protoPB::GTTeam, protoPB::GTHat};
    constexpr std::array kRivals{protoPB::RTHuman,  protoPB::RTOldMan, protoPB::RTThor,
                                 protoPB::RTChGirl, protoPB::RTWuKong, protoPB::RTEngineer};
    // By then every map and character has been loaded.
    constexpr int kWarmUp = 10;
    RegisterAsNewcomer();
    AddOther();

    Usage warm{};
    Usage last{};
    for (int match = 1; match <= 100 && !HasFailure(); ++match) {
        PlayShortMatch(kModes[match % kModes.size()], kRivals[match % kRivals.size()]);
        last = Measure();
        if (match <= kWarmUp) warm = last;
        EXPECT_EQ(last.objects, warm.objects) << "after match " << match;
        EXPECT_EQ(last.handlers, warm.handlers) << "after match " << match;
    }
    fmt::print("{} objects and components, {} handlers\n", last.objects, last.handlers);
    if (!warm.heapBytes) {
        fmt::print("The heap is not measured: only a build with ASan or TSan counts it\n");
        return;
    }
    EXPECT_LT(*last.heapBytes, *warm.heapBytes + 16'384);
    fmt::print("{} bytes of heap after match {}, {} after the last\n", *warm.heapBytes, kWarmUp,
               *last.heapBytes);
}

}  // namespace
