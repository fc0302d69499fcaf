/*
 * Works out a character's speed, power and bomb limit from its row and the buffs it holds. The
 * buffs are counted afresh on each call, so a change to the list takes effect at once.
 */
#include "server/rules/character.h"

#include <algorithm>

namespace server {
namespace {

int CountOf(const Character& character, protoPB::EBombBuff buff) {
    return static_cast<int>(std::count(character.buffs.begin(), character.buffs.end(), buff));
}

}  // namespace

float Character::BaseSpeed() const {
    const float gained = kSpeedPerBuff * static_cast<float>(CountOf(*this, protoPB::BBSpeed));
    // With a minimum of 3, a maximum of 4 and 0.5 per buff, three buffs come to 4.5 and are cut to
    // 4.
    return std::min(pawn.speed().min() + gained, pawn.speed().max());
}

float Character::Speed() const {
    if (hatSpeed) return *hatSpeed;
    const bool sprinting = skill && pawn.skill().property() == protoPB::EPSpeed;
    // Slows do not stack: factors of 0.8 and 0.5 leave 0.5, which also scales the sprint bonus.
    float slowest = 1;
    for (const auto& [player, factor] : slowFactors) slowest = std::min(slowest, factor);
    return (BaseSpeed() + (sprinting ? pawn.skill().value() : 0)) * slowest;
}

int Character::Power() const {
    // There is no cap here. PickUpBuff asks GainsFrom before it adds a buff, which stops the sum
    // at the maximum.
    return pawn.power().min() + CountOf(*this, protoPB::BBPower);
}

int Character::MaxBombs() const {
    return pawn.dropcount().min() + CountOf(*this, protoPB::BBMaxCount);
}

protoPB::RoleProperty Character::Properties() const {
    protoPB::RoleProperty properties;
    properties.set_speed(Speed());
    properties.set_power(Power());
    properties.set_maxdrop(MaxBombs());
    return properties;
}

bool Character::GainsFrom(protoPB::EBombBuff buff) const {
    switch (buff) {
        case protoPB::BBSpeed: return BaseSpeed() < pawn.speed().max();
        case protoPB::BBPower: return Power() < pawn.power().max();
        case protoPB::BBMaxCount: return MaxBombs() < pawn.dropcount().max();
        default: return false;
    }
}

}  // namespace server
