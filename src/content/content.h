#pragma once

#include <string>

namespace content {

struct Options {
    /// Where the client asks for its server: a host, or "host:port".
    std::string addressService;
};

/// Registers every scene and template with the running engine. The game then starts by loading "Init".
void RegisterAll(const Options& options);

}  // namespace content
