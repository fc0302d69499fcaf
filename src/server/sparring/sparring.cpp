#include "server/sparring/sparring.h"

#include <array>

#include "proto/decode.h"

namespace server {
namespace {

struct Arrival {
    Time at;
    protoPB::ERoleType type;
    const char* name;
};

/// The slowest first, and time for a newcomer to find the keys before it gets crowded.
constexpr std::array kArrivals{Arrival{2s, protoPB::RTOldMan, "慢慢 Doze"},
                               Arrival{20s, protoPB::RTEngineer, "叮当 Tink"},
                               Arrival{40s, protoPB::RTWuKong, "跳跳 Hop"}};

}  // namespace

void Sparring::Step() {
    const Arena& arena = match.State();
    const std::size_t expected = std::min<std::size_t>(kArrivals.size(), arena.mode.TeamCount() - 1);
    if (characters.size() < expected && arena.now >= kArrivals[characters.size()].at) AdmitNext();
    for (SparringCharacter& character : characters) character.Step();
}

void Sparring::AdmitNext() {
    const Arrival& arrival = kArrivals[characters.size()];
    const protoPB::PawnCfgData* pawn = tables.FindPawn(arrival.type);
    if (!pawn) throw std::runtime_error("the tutorial needs the character " + EnumName(arrival.type));

    const int team = static_cast<int>(characters.size()) + 1;
    protoPB::RoleInfoInRoom info;
    info.set_id(match.State().mode.config.maxrolecount() + team);  // Above every player's number.
    info.set_name(arrival.name);
    info.set_roletype(arrival.type);
    info.set_team(team);
    match.Add(info, *pawn);
    characters.emplace_back(match, info.id(), seed + team);
}

}  // namespace server
