#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// None unless `text` is a whole decimal number from 1 to 65535.
std::optional<std::uint16_t> ParsePort(std::string_view text);

/// Whether `text` is a name, an IPv4 address or a bracketed IPv6 address, with ":port" or without. Such a
/// text can stand for the host of a URL and cannot change the rest of it.
bool IsHostWithOptionalPort(std::string_view text);

/// Empty when `text` passes IsHostWithOptionalPort(), else what is wrong with it. An IPv6 address without
/// brackets may end in a port or not, so the hint shows each reading it can have.
std::string AddressHint(std::string_view text, std::uint16_t defaultPort);

/// `address`, a host with an optional port as above, with ":" and `port` added when it names none.
std::string WithDefaultPort(std::string_view address, std::uint16_t port);
