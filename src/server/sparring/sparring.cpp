#include "server/sparring/sparring.h"

#include <array>

#include "proto/decode.h"

namespace server {
namespace {

struct Arrival {
    Time at;
    protoPB::ERoleType type;
    const char* name;
    Temper temper;
};

// Each walks at its character's speed, which a client resets by itself on a revival, so the gentler ones walk
// slowly by stopping on their way.
constexpr Temper kGentle{.shortestBombGap = 7s,
                         .longestBombGap = 10s,
                         .huntingPercent = 15,
                         .restPercent = 50,
                         .shortestRest = 700ms,
                         .longestRest = 1500ms};
constexpr Temper kKeener{.shortestBombGap = 4500ms,
                         .longestBombGap = 7s,
                         .huntingPercent = 35,
                         .restPercent = 30,
                         .shortestRest = 500ms,
                         .longestRest = 1200ms};

/// From gentle to full strength, with time for a newcomer to find the keys before it gets crowded.
constexpr std::array kArrivals{Arrival{2s, protoPB::RTOldMan, "慢慢 Doze", kGentle},
                               Arrival{20s, protoPB::RTEngineer, "叮当 Tink", kKeener},
                               Arrival{40s, protoPB::RTWuKong, "跳跳 Hop", {}}};

}  // namespace

void Sparring::Require(const Tables& tables) {
    for (const Arrival& arrival : kArrivals) {
        if (!tables.FindPawn(arrival.type))
            throw std::runtime_error("the tutorial needs the character " + EnumName(arrival.type));
    }
}

void Sparring::Step() {
    const Arena& arena = match.State();
    const std::size_t expected = std::min<std::size_t>(kArrivals.size(), arena.mode.TeamCount() - 1);
    if (characters.size() < expected && arena.now >= kArrivals[characters.size()].at) AdmitNext();
    for (SparringCharacter& character : characters) character.Step();
}

void Sparring::AdmitNext() {
    const Arrival& arrival = kArrivals[characters.size()];
    const int team = static_cast<int>(characters.size()) + 1;
    protoPB::RoleInfoInRoom info;
    info.set_id(match.State().mode.config.maxrolecount() + team);  // Above every player's number.
    info.set_name(arrival.name);
    info.set_roletype(arrival.type);
    info.set_team(team);
    match.Add(info, *tables.FindPawn(arrival.type));
    characters.emplace_back(match, info.id(), seed + team, arrival.temper);
}

}  // namespace server
