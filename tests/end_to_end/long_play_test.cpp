#include <fmt/format.h>

#include "end_to_end/end_to_end_test.h"
#include "link/client.h"

// Both sanitizers that the tests are built with replace the allocator, and count for it.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

namespace {

class LongPlayTest : public EndToEndTest {
protected:
    struct Usage {
        std::size_t objects;
        std::size_t handlers;
        /// Of the whole process, so the server's too.
        std::size_t heapBytes;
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
        return {engine::Referable::LiveCount(), Client::GetInstance()->HandlerCount(),
                __sanitizer_get_current_allocated_bytes()};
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
    EXPECT_LT(last.heapBytes, warm.heapBytes + 16'384);
    fmt::print("{} objects and components, {} handlers; {} bytes of heap after match {}, {} after the last\n",
               last.objects, last.handlers, warm.heapBytes, kWarmUp, last.heapBytes);
}

}  // namespace
