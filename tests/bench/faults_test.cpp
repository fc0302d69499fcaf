#include "bench/relay/faults.h"

#include <gmock/gmock.h>

namespace {

using bench::Clock;
using bench::Milliseconds;
using namespace std::chrono_literals;

/// Arrivals, in milliseconds from the start, of segments written at `writes` (also in milliseconds).
std::vector<long> Arrivals(const bench::Conditions& conditions, const std::vector<int>& writes,
                           std::optional<bench::Outage> outage = std::nullopt) {
    std::mt19937 dice(7);
    bench::FaultyDirection direction(conditions, dice);
    const Clock::time_point start{};
    std::vector<long> arrivals;
    for (const int write : writes) {
        const auto arrival = direction.Arrival(start + Milliseconds(write), outage);
        arrivals.push_back(std::chrono::duration_cast<Milliseconds>(arrival - start).count());
    }
    return arrivals;
}

bench::Outage Span(int from, int until, bool pulled) {
    return {Clock::time_point{} + Milliseconds(from), Clock::time_point{} + Milliseconds(until), pulled};
}

TEST(LinkFaultsTest, SegmentsArriveInOrderAfterHalfTheRoundTrip) {
    EXPECT_THAT(Arrivals({100ms}, {0, 30}), testing::ElementsAre(50, 80));
    // However early its jitter would bring a segment, it never overtakes one before it.
    const auto jittered = Arrivals({100ms, 80ms}, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_TRUE(std::is_sorted(jittered.begin(), jittered.end()));
    for (const long arrival : jittered)
        EXPECT_THAT(arrival, testing::AllOf(testing::Ge(10), testing::Le(97)));
}

TEST(LinkFaultsTest, ALostSegmentHoldsUpThoseBehindItForOneTimeOut) {
    // Every segment is lost, and sent again after a time-out of the round trip and 200 ms.
    EXPECT_THAT(Arrivals({100ms, 0ms, 100}, {0, 10}), testing::ElementsAre(350, 360));
    // With the loss of some, those behind a lost one come with it.
    const auto some = Arrivals({100ms, 0ms, 30}, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90});
    EXPECT_TRUE(std::is_sorted(some.begin(), some.end()));
    EXPECT_THAT(some, testing::Contains(testing::Ge(350)));
}

TEST(LinkFaultsTest, AStallPassesOnWhatItKeptAndAPulledLinkWaitsForTheNextRetransmission) {
    const struct {
        bool pulled;
        std::vector<long> arrivals;
    } cases[] = {
        // Written at 100 and 900 ms into a stall from 0 to 1100 ms, and at 1500 ms after it.
        {false, {1150, 1150, 1550}},
        // Lost at 100 ms; sent again at 400, 1000 and 2200 ms, the time-out of 300 ms doubling each time.
        {true, {2250, 2250, 2250}},
    };
    for (const auto& [pulled, arrivals] : cases) {
        EXPECT_THAT(Arrivals({100ms}, {100, 900, 1500}, Span(0, 1100, pulled)),
                    testing::ElementsAreArray(arrivals))
            << (pulled ? "pulled" : "stalled");
    }
}

}  // namespace
