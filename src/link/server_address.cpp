#include "link/server_address.h"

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

}  // namespace

std::optional<std::uint16_t> ParsePort(std::string_view text) {
    std::uint16_t port = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, port);
    if (error != std::errc{} || stop != end || port == 0) return std::nullopt;
    return port;
}

bool IsHostWithOptionalPort(std::string_view text) {
    if (IsHost(text)) return true;
    const auto colon = text.rfind(':');
    return colon != std::string_view::npos && IsHost(text.substr(0, colon)) &&
           ParsePort(text.substr(colon + 1));
}

std::string WithDefaultPort(std::string_view address, std::uint16_t port) {
    const bool bracketed = address.starts_with('[') && address.ends_with(']');
    const bool hasPort = !bracketed && address.find(':') != std::string_view::npos;
    return hasPort ? std::string(address) : fmt::format("{}:{}", address, port);
}
