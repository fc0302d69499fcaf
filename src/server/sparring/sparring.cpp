#include "server/sparring/sparring.h"

#include <array>

#include "proto/decode.h"

namespace server {
namespace {

struct Arrival {
    Time at;
    protoPB::ERoleType type;
    const char* name;
    /// Its speed, as a share of what its character's row gives.
    float pace;
    Temper temper;
};

/// From gentle to full strength, with time for a newcomer to find the keys before it gets crowded.
constexpr std::array kArrivals{
    Arrival{2s,
            protoPB::RTOldMan,
            "慢慢 Doze",
            0.7F,
            {.shortestBombGap = 7s, .longestBombGap = 10s, .huntingPercent = 15}},
    Arrival{20s,
            protoPB::RTEngineer,
            "叮当 Tink",
            0.85F,
            {.shortestBombGap = 4500ms, .longestBombGap = 7s, .huntingPercent = 35}},
    Arrival{40s, protoPB::RTWuKong, "跳跳 Hop", 1, {}}};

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
