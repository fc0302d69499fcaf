#pragma once

#include <cstdint>
#include <vector>

#include "server/sparring/sparring_character.h"

namespace server {

/// The tutorial's opponents, who arrive one by one, each a team of its own.
class Sparring {
public:
    /// The tables must have passed Require.
    Sparring(Match& match, const Tables& tables, std::uint32_t seed)
        : match(match), tables(tables), seed(seed) {}

    /// Throws unless the tables have every character that the tutorial brings.
    static void Require(const Tables& tables);

    /// Advances by kStep. Call it after the match's own step.
    void Step();

private:
    void AdmitNext();

    Match& match;
    const Tables& tables;
    std::uint32_t seed;
    std::vector<SparringCharacter> characters;
};

}  // namespace server
