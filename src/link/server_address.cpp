/*
 * Checks server addresses by their spelling alone, without looking them up, and completes them
 * with a port. AddressHint explains a text that IsHostWithOptionalPort refuses, and reads IPv6
 * more strictly than IsHost does, to tell which bracketed forms to suggest.
 */
#include "link/server_address.h"

#include <algorithm>
#include <charconv>

#include <fmt/core.h>

namespace {

bool ConsistsOf(std::string_view text, std::string_view characters) {
    return !text.empty() && text.find_first_not_of(characters) == std::string_view::npos;
}

bool IsHost(std::string_view text) {
    if (text.starts_with('[') && text.ends_with(']')) {
        return ConsistsOf(text.substr(1, text.size() - 2), "0123456789abcdefABCDEF:.");
    }
    return ConsistsOf(text, "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-_");
}

// Adds to `count`, so the two sides of a "::" can be summed. Empty text passes with no groups, as
// on the left of "::1", but an empty group fails, so "1:" and a second "::" are refused.
bool IsHexGroups(std::string_view text, std::size_t& count) {
    for (std::size_t start = 0; !text.empty();) {
        const std::size_t end = std::min(text.find(':', start), text.size());
        const std::string_view group = text.substr(start, end - start);
        if (group.size() > 4 || !ConsistsOf(group, "0123456789abcdefABCDEF")) return false;
        ++count;
        if (end == text.size()) break;
        start = end + 1;
    }
    return true;
}

/// Eight groups of up to four hex digits, or fewer with one "::" in place of the rest.
bool IsIpv6Address(std::string_view text) {
    constexpr std::size_t kGroups = 8;
    std::size_t count = 0;
    const auto gap = text.find("::");
    if (gap == std::string_view::npos) return IsHexGroups(text, count) && count == kGroups;
    return IsHexGroups(text.substr(0, gap), count) && IsHexGroups(text.substr(gap + 2), count) &&
           count < kGroups;
}

}  // namespace

std::optional<std::uint16_t> ParsePort(std::string_view text) {
    std::uint16_t port = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, port);
    // Trailing characters, as in "80x", leave `stop` short of the end, and 65536 sets `error` as
    // out of range.
    if (error != std::errc{} || stop != end || port == 0) return std::nullopt;
    return port;
}

bool IsHostWithOptionalPort(std::string_view text) {
    // The whole text goes first because a bracketed host has colons of its own. In "[::1]:80" the
    // last colon then splits off the port.
    if (IsHost(text)) return true;
    const auto colon = text.rfind(':');
    return colon != std::string_view::npos && IsHost(text.substr(0, colon)) &&
           ParsePort(text.substr(colon + 1));
}

std::string AddressHint(std::string_view text, std::uint16_t defaultPort) {
    if (IsHostWithOptionalPort(text)) return "";
    if (std::count(text.begin(), text.end(), ':') < 2 || text.starts_with('[')) return "expected HOST[:PORT]";

    const auto colon = text.rfind(':');
    const std::string_view host = text.substr(0, colon);
    const std::string_view port = text.substr(colon + 1);
    const bool endsInPort = IsIpv6Address(host) && ParsePort(port);
    const bool isWhole = IsIpv6Address(text);
    // "1::2:80" can be host 1::2 at port 80 or one whole address. "1::2:27015" has only the first
    // reading, as a group holds at most four digits.
    if (endsInPort && isWhole) {
        return fmt::format(
            "an IPv6 host goes in brackets: [{0}]:{1} for host {0} at port {1}, or [{2}] for host "
            "{2} at the default port {3}",
            host, port, text, defaultPort);
    }
    if (endsInPort) return fmt::format("an IPv6 host goes in brackets, as in [{}]:{}", host, port);
    return fmt::format("an IPv6 host goes in brackets, as in [{0}] or [{0}]:{1}", text, defaultPort);
}

std::string WithDefaultPort(std::string_view address, std::uint16_t port) {
    // "[::1]" gets the port although it contains colons. "[::1]:80" does not end in a bracket, so
    // it counts as having one.
    const bool bracketed = address.starts_with('[') && address.ends_with(']');
    const bool hasPort = !bracketed && address.find(':') != std::string_view::npos;
    return hasPort ? std::string(address) : fmt::format("{}:{}", address, port);
}
