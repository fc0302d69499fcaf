#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "link/web_client.h"

namespace content {

struct Options {
    /// Where the client asks for its server: a host, or "host:port".
    std::string addressService;
    /// Where the address service is that of this machine's own folder: the address as the player named it.
    std::optional<std::string> homeNamedAs;
    /// How long the gate may keep the client waiting.
    std::chrono::milliseconds gateTimeOut = WebClient::Settings{}.gateTimeOut;
};

/// Registers every scene and template with the running engine. The game then starts by loading "Init".
void RegisterAll(const Options& options);

}  // namespace content
