#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// An IPv4 or IPv6 address, as the socket calls take it: four or sixteen bytes in network order.
struct IpAddress {
    bool v6 = false;
    std::array<unsigned char, 16> bytes{};

    /// None unless `text` is a whole dotted IPv4 address or an IPv6 address, the latter with brackets or
    /// without.
    static std::optional<IpAddress> Parse(std::string_view text);

    /// The usual short form, without brackets.
    std::string Text() const;
    /// "host:port", the host of an IPv6 address in brackets.
    std::string WithPort(unsigned port) const;
    /// 127.0.0.0/8 or ::1.
    bool IsLoopback() const;
    /// 0.0.0.0 or ::, on which a socket listens on every address of the machine.
    bool IsAny() const;

    bool operator==(const IpAddress&) const = default;
};

}  // namespace engine
