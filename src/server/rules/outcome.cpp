/*
 * Decides when a match ends, who leads and what each team earns. Decide asks the mode's score
 * function, which returns nothing while play goes on and scores by team once it is over, and turns
 * the highest scores into leaders. RewardFor later pays from that outcome and the arena's
 * knockouts.
 */
#include "server/rules/outcome.h"

#include "server/rules/hats.h"

namespace server {
namespace {

/// By team.
using Scores = std::map<int, int>;

// A team without a matching member gets no entry at all, so size() tells how many teams have at
// least one.
template <class Predicate>
Scores CountMembers(const Arena& arena, Predicate counts) {
    Scores members;
    for (const auto& [id, character] : arena.characters) {
        if (counts(character)) ++members[character.Team()];
    }
    return members;
}

// Scores of 3, 3 and 1 for teams 1, 2 and 3 give {1, 2}, a draw. If all have 0, all lead.
std::set<int> Leaders(const Scores& scores) {
    int best = 0;
    for (const auto& [team, score] : scores) best = std::max(best, score);
    std::set<int> leaders;
    for (const auto& [team, score] : scores) {
        if (score == best) leaders.insert(team);
    }
    return leaders;
}

int KnockoutsOf(const Arena& arena, int team) {
    return arena.knockouts.contains(team) ? arena.knockouts.at(team) : 0;
}

bool IsTimeUp(const Arena& arena) {
    const std::chrono::seconds length(arena.mode.config.gametime());
    // A game time of 0 means no limit.
    return length > 0s && arena.now >= length;
}

/// The players cannot lose.
std::optional<Scores> TutorialScores(const Arena& arena) {
    if (KnockoutsOf(arena, kTutorialTeam) < kTutorialKnockouts) return std::nullopt;
    return Scores{{kTutorialTeam, kTutorialKnockouts}};
}

std::optional<Scores> HatScores(const Arena& arena) {
    int allHats = 0;
    for (const auto& pile : arena.mode.config.hatdata()) allHats += pile.hatcount();

    // Only the teams matter here: the loop below overwrites the member counts with hats. A team
    // whose characters have all left is missing, so its pile no longer counts.
    Scores scores = CountMembers(arena, [](const Character&) { return true; });
    bool over = scores.size() <= 1 || IsTimeUp(arena);
    for (auto& [team, score] : scores) {
        score = HatsOnPile(arena, team);
        // One pile holding every configured hat ends the match. Hats being carried or lying
        // elsewhere are on no pile and hold that off.
        over = over || score == allHats;
    }
    return over ? std::optional(scores) : std::nullopt;
}

std::optional<Scores> SurvivalScores(const Arena& arena) {
    // The trapped still count as survivors, since they may be rescued.
    const Scores survivors = CountMembers(arena, [](const Character& c) { return c.life != Life::Dead; });
    if (survivors.size() > 1 && !IsTimeUp(arena)) return std::nullopt;
    // When time runs out, the team with more survivors leads: 2 against 1 wins, 1 against 1 draws.
    // With none left, only deaths stamped with the last death's time count, so a member that died
    // a step earlier adds nothing.
    if (!survivors.empty()) return survivors;
    // Nobody is left, so it is between those who went down together at the end.
    return CountMembers(arena, [&](const Character& c) { return c.lifeChangedAt == arena.lastDeathAt; });
}

std::optional<Scores> FinalScores(const Arena& arena) {
    switch (arena.mode.config.type()) {
        case protoPB::GTTutorial: return TutorialScores(arena);
        case protoPB::GTHat: return HatScores(arena);
        default: return SurvivalScores(arena);
    }
}

}  // namespace

std::optional<Outcome> Decide(const Arena& arena) {
    const auto scores = FinalScores(arena);
    if (!scores) return std::nullopt;
    // Every match starts with two sides, and the dead stay in it: one side alone means that the rest left.
    const bool rivalsLeft =
        !arena.mode.IsTutorial() && CountMembers(arena, [](const Character&) { return true; }).size() <= 1;
    // The delay runs from the last death, not from the decision. If that death is long past,
    // resultAt is too, and the result may be told at once.
    return Outcome{.leaders = Leaders(*scores),
                   .resultAt = arena.lastDeathAt ? *arena.lastDeathAt + kResultDelay : arena.now,
                   .walkover = rivalsLeft && arena.now <= kPlayForAWalkover};
}

Reward RewardFor(const Arena& arena, const Outcome& outcome, int team) {
    Reward reward = kLossReward;
    if (outcome.leaders.contains(team)) reward = outcome.leaders.size() == 1 ? kWinReward : kDrawReward;
    // Clears only the win, draw or loss part. Knockouts are added afterwards, so they pay even in
    // a walkover.
    if (outcome.walkover) reward = {};
    reward.gold += kKnockoutReward.gold * KnockoutsOf(arena, team);
    reward.rank += kKnockoutReward.rank * KnockoutsOf(arena, team);
    return reward;
}

}  // namespace server
