#pragma once

#include <optional>
#include <string>
#include <string_view>

// An object that stands for a cell, a player or a trigger carries that number in its name: "crate-37".

std::string NumberedName(std::string_view word, int number);

/// What stands between the first '-' and the next, or the end. None unless that is a decimal number.
std::optional<int> NumberInName(std::string_view name);
