#pragma once

#include <chrono>
#include <cstddef>

// The numbers of the match rules that are not in the tables. Distances are in cells.
namespace server {

using Time = std::chrono::milliseconds;
using namespace std::chrono_literals;

/// The rules advance in steps of this length.
constexpr Time kStep = 20ms;

constexpr Time kFuse = 2500ms;
constexpr Time kTrappedTime = 5s;
constexpr Time kReliveTime = 10s;
constexpr float kTouchDistance = 0.7F;

constexpr int kCrateBuffPercent = 40;
constexpr float kSpeedPerBuff = 0.4F;
constexpr float kHatSpeedFactor = 0.7F;

/// The team of the tutorial's players. Every other team is a sparring character.
constexpr int kTutorialTeam = 0;
constexpr int kTutorialKnockouts = 5;
/// For this long after a player of the tutorial has come back from a knock-out, no sparring character's blast
/// holds it, and they leave it alone.
constexpr Time kComebackGrace = 6s;

struct Reward {
    int gold = 0;
    int rank = 0;
};
constexpr Reward kWinReward{.gold = 120, .rank = 30};
constexpr Reward kDrawReward{.gold = 60, .rank = 12};
constexpr Reward kLossReward{.gold = 40, .rank = 5};
/// For each knock-out by the player's team.
constexpr Reward kKnockoutReward{.gold = 15, .rank = 2};
/// Rivals who all leave within this much play give the side left no win, only its knock-outs: else two
/// accounts could start and leave matches for a win each time. A rival who quits later has been played
/// against, and the win is earned no faster than a match pays anyway.
constexpr Time kPlayForAWalkover = 60s;

// The rest follows from how the client behaves.

/// A walking client reports this often.
constexpr Time kReportInterval = 100ms;
/// How far from a character's known position it may really be: one report's walk, and its own body.
constexpr float kPositionSlack = 1.6F;
/// A client hears of what the server does, and the server of what the client did after hearing, within this
/// round trip. Until then a client may still walk as it did: from where the server moved it, or into a
/// barrier that rose in front of it.
constexpr Time kHearingTime = 300ms;
/// Moves of one character wait to go to the others, one a step. The few that a jittery or lossy link brings
/// together go as they came: the others' clients set their picture right by each.
constexpr std::size_t kFewMovesWaiting = 4;
/// Beyond the few, a turn or stop waits only as far as the client's silence can have hidden it: one for each
/// this much of a silence longer than a report interval. A staircase walk at five cells a second turns this
/// often; one at the usual three, every 0.33 s.
constexpr Time kSilencePerTurn = 200ms;
/// The most that wait: the few, and the turns of the longest silence kept, 5.6 s, which take 0.64 s to pass
/// on. A later silence cannot raise it: one step of it lets a move go, and keeps a twentieth of a turn.
constexpr std::size_t kMostMovesWaiting = 32;
constexpr Time kLongestSilenceKept = kSilencePerTurn * static_cast<int>(kMostMovesWaiting - kFewMovesWaiting);
/// A client's frame lasts at most this long.
constexpr Time kLongestClientFrame = 100ms;
/// A report may lie this far beyond the walk that its time allows: the client reports at the end of its
/// frame, and eases round corners. It is allowed once along a walk, not once for each report.
constexpr float kReportSlack = 0.5F;
/// The speed that reports are measured by, as a share of the character's own. Above one, so that what an
/// honest walker used of the slack comes back as it walks on.
constexpr float kMoveSpeedSlack = 1.1F;
/// The skill button comes back a little early, and requests jitter on the way.
constexpr Time kCoolDownSlack = 400ms;
/// The defeat box opens 2 s after a death, and would replace a result shown before it.
constexpr Time kResultDelay = 3s;
/// A match starts without those who have not loaded its scene by now.
constexpr Time kLoadingLimit = 10s;

inline float Seconds(Time time) {
    return std::chrono::duration<float>(time).count();
}

}  // namespace server
