#pragma once

#include <stdexcept>
#include <string_view>
#include <utility>

#include <fmt/core.h>

/// Null when `map` has no such key.
template <class Map, class Key>
const typename Map::mapped_type* FindEntry(const Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

/// An empty value when `map` has no such key.
template <class Map, class Key>
typename Map::mapped_type EntryOrEmpty(const Map& map, const Key& key) {
    const auto* entry = FindEntry(map, key);
    return entry ? *entry : typename Map::mapped_type{};
}

/// A key that `map` already has throws std::invalid_argument, whose text names `source`.
template <class Map>
void AddUnique(Map& map, typename Map::key_type key, typename Map::mapped_type value,
               std::string_view source) {
    if (!map.emplace(key, std::move(value)).second) {
        throw std::invalid_argument(fmt::format("duplicate key {} in {}", static_cast<int>(key), source));
    }
}
