/*
 * Decides where a sparring character goes from a cell and whether it leaves a bomb there. Decide
 * first brings the sightings in line with the arena's bombs, then takes the first thing that
 * applies: flee, freeze or go on resting, bomb and run, start a rest, go on an errand, wander.
 * Every route comes from WayTo, a search that gives only the first step, since the next cell
 * brings a new decision. Times for moods, rests and bombs carry over between calls.
 */
#include "server/sparring/tactics.h"

#include <deque>

namespace server {
namespace {

struct Span {
    Time shortest;
    Time longest;
};

constexpr Span kReaction{400ms, 1100ms};
/// Some of the players' bombs root it to the spot if it comes into their way, until running no longer helps.
constexpr int kFrightPercent = 40;
// A frightened character reacts 2400 ms after the drop, with 100 ms left, or five steps.
constexpr Time kFrightReaction = kFuse - 100ms;

constexpr Span kMood{4s, 9s};

constexpr int kEscapeSteps = 4;
constexpr int kBuffSightSteps = 5;
constexpr int kAnyDistance = 100;
/// It bombs a player only from this close, so that the threat is easy to read.
constexpr int kAttackRange = 2;

Time Roll(Random& random, Span span) {
    return random.Between(span.shortest, span.longest);
}

}  // namespace

Decision Tactics::Decide(Cell here, Direction cameBy) {
    LookAtBombs();
    // Only bombs whose reaction time has come count as danger, so it may still walk into the reach
    // of one it has not yet noticed.
    const Cells danger = FlamesOf([&](const Sighting& bomb) { return arena.now >= bomb.reactsAt; });
    if (danger.contains(here)) {
        const auto isSafe = [&](Cell cell) { return !danger.contains(cell); };
        // Nothing is avoided here, because the way out may lead through other cells in danger.
        return {.heading = WayTo(here, isSafe, {}, kAnyDistance).value_or(Direction::Stop)};
    }
    // A frightening bomb that was already due would have been handled as danger above, so this
    // holds it only until the reaction time.
    const bool frozen = FlamesOf(std::mem_fn(&Sighting::frightens)).contains(here);
    if (frozen || arena.now < restsUntil) return {};

    UpdateMood();
    if (const auto escape = BombAndRun(here, danger)) return {.dropBomb = true, .heading = *escape};
    // It rolls for a rest only when it arrives walking. After a rest cameBy is Stop, so one rest
    // does not lead straight into another by this roll.
    if (cameBy != Direction::Stop && random.Chance(temper.restPercent)) {
        restsUntil = arena.now + Roll(random, {temper.shortestRest, temper.longestRest});
        return {};
    }
    if (const auto way = Errand(here, danger)) return {.heading = *way};
    return {.heading = Wander(here, cameBy, danger)};
}

void Tactics::LookAtBombs() {
    // A different blast time means a new sighting with new rolls, even in the same cell. Dropping
    // bombs that are gone also keeps the lookup in FlamesOf from throwing.
    std::erase_if(sightings, [&](const auto& entry) {
        const auto bomb = arena.bombs.find(entry.first);
        return bomb == arena.bombs.end() || bomb->second.blowsAt != entry.second.blowsAt;
    });
    for (const auto& [cell, bomb] : arena.bombs) {
        if (sightings.contains(cell)) continue;
        // The blast time less the fuse is the moment of the drop. For a blast at 10000 ms that is
        // 7500: its own bomb counts from then, another's from 7900 to 8600, or from 9900 if it
        // frightens.
        Sighting sighting{.blowsAt = bomb.blowsAt, .reactsAt = bomb.blowsAt - kFuse};
        if (bomb.owner != player) {
            sighting.frightens = bomb.team == kTutorialTeam && random.Chance(kFrightPercent);
            sighting.reactsAt += sighting.frightens ? kFrightReaction : Roll(random, kReaction);
        }
        sightings[cell] = sighting;
    }
}

Tactics::Cells Tactics::FlamesOf(const std::function<bool(const Sighting&)>& counts) const {
    Cells flames;
    for (const auto& [cell, sighting] : sightings) {
        if (!counts(sighting)) continue;
        for (const Cell flame : arena.grid.ReachOf(cell, arena.bombs.at(cell).power).flames)
            flames.insert(flame);
    }
    return flames;
}

void Tactics::UpdateMood() {
    // The roll holds for the whole mood of 4 to 9 s, so it does not waver between hunting and
    // crates at each cell.
    if (arena.now < moodEndsAt) return;
    hunting = random.Chance(temper.huntingPercent);
    moodEndsAt = arena.now + Roll(random, kMood);
}

std::optional<Direction> Tactics::BombAndRun(Cell here, const Cells& danger) {
    if (arena.now < nextBombAt || !arena.IsFree(here)) return std::nullopt;
    if (!BreaksCrate(here) && !ThreatensOpponent(here)) return std::nullopt;

    // The escape is worked out with the bomb's full power before the bomb is dropped. Without a
    // shelter within four steps there is no bomb, and the waiting time is left as it was, so the
    // next cell may be tried at once.
    const std::vector<Cell> flames = arena.grid.ReachOf(here, Self().Power()).flames;
    const auto isShelter = [&](Cell cell) { return std::count(flames.begin(), flames.end(), cell) == 0; };
    const auto escape = WayTo(here, isShelter, danger, kEscapeSteps);
    if (escape) nextBombAt = arena.now + Roll(random, {temper.shortestBombGap, temper.longestBombGap});
    return escape;
}

std::optional<Direction> Tactics::Errand(Cell here, const Cells& danger) {
    const auto hasBuff = [&](Cell cell) { return arena.buffs.contains(cell); };
    if (const auto way = WayTo(here, hasBuff, danger, kBuffSightSteps)) return way;

    // With no bomb in hand there is nothing to go anywhere for.
    if (arena.now < nextBombAt) return std::nullopt;
    const auto isPrey = [&](Cell cell) {
        return HasOpponent(cell, Life::Trapped) || ThreatensOpponent(cell);
    };
    // A hunter that finds no way to prey goes for crates like the rest.
    if (const auto way = hunting ? WayTo(here, isPrey, danger, kAnyDistance) : std::nullopt) return way;
    return WayTo(
        here, [&](Cell cell) { return BreaksCrate(cell); }, danger, kAnyDistance);
}

Direction Tactics::Wander(Cell here, Direction cameBy, const Cells& danger) {
    // The cell it came from is no goal, so it does not pace to and fro. At a dead end it rests,
    // then decides again with Stop as cameBy.
    const auto behind = arena.grid.Ahead(here, Opposite(cameBy));
    const auto way = WayTo(
        here, [&](Cell cell) { return cell != behind; }, danger, 1);
    if (!way) restsUntil = arena.now + Roll(random, {temper.shortestRest, temper.longestRest});
    return way.value_or(Direction::Stop);
}

bool Tactics::BreaksCrate(Cell cell) const {
    // Power 1 is used whatever its own power, so only a crate within that short reach draws it.
    return !arena.grid.ReachOf(cell, 1).crates.empty();
}

/// Sparring characters pick fights with the players, not with each other.
bool Tactics::HasOpponent(Cell cell, Life life) const {
    return std::any_of(arena.characters.begin(), arena.characters.end(), [&](const auto& entry) {
        const Character& other = entry.second;
        // Teams 1 and 2 both differ from the tutorial's team 0, so the two tests agree and the
        // other is passed over. Teams 1 and 0 disagree, which makes them opponents.
        if ((other.Team() == kTutorialTeam) == (Self().Team() == kTutorialTeam)) return false;
        // It leaves alone somebody who has just got back up.
        if (other.IsAlive() && arena.now < other.lifeChangedAt + kComebackGrace) return false;
        return other.life == life && arena.CellOf(other) == cell;
    });
}

bool Tactics::ThreatensOpponent(Cell cell) const {
    // A character of power 5 is judged as if it had 2; BombAndRun still flees the full reach.
    const std::vector<Cell> flames = arena.grid.ReachOf(cell, std::min(Self().Power(), kAttackRange)).flames;
    return std::any_of(flames.begin(), flames.end(),
                       [&](Cell flame) { return HasOpponent(flame, Life::Alive); });
}

// Searches breadth first, so the way found is a shortest one over free cells outside the avoided
// ones. The result is empty if no goal lies within maxSteps.
std::optional<Direction> Tactics::WayTo(Cell from, const CellTest& isGoal, const Cells& avoided,
                                        int maxSteps) {
    struct Visit {
        Cell cell;
        Direction firstStep;
        int steps;
    };
    // Shuffled once per search, so that equally short ways are chosen between by luck.
    auto headings = kHeadings;
    random.Shuffle(headings);

    Cells seen{from};
    for (std::deque<Visit> open{{from, Direction::Stop, 0}}; !open.empty(); open.pop_front()) {
        const Visit visit = open.front();
        // The starting cell never counts as a goal, even if it passes the test.
        if (visit.steps > 0 && isGoal(visit.cell)) return visit.firstStep;
        if (visit.steps == maxSteps) continue;
        for (const Direction heading : headings) {
            const auto next = arena.grid.Ahead(visit.cell, heading);
            if (!next || !arena.IsFree(*next) || avoided.contains(*next) || !seen.insert(*next).second)
                continue;
            // A first neighbour records its own heading and later cells inherit it, so a goal
            // three cells off still yields the step to take now.
            open.push_back({*next, visit.steps == 0 ? heading : visit.firstStep, visit.steps + 1});
        }
    }
    return std::nullopt;
}

}  // namespace server
