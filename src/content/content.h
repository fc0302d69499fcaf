#pragma once

#include <chrono>
#include <string>

#include "link/web_client.h"

namespace content {

struct Options {
    /// Where the client asks for its server: a host, or "host:port".
    std::string addressService;
    /// How long the gate may keep the client waiting.
    std::chrono::milliseconds gateTimeOut = WebClient::Settings{}.gateTimeOut;
};

/// Registers every scene and template with the running engine. The game then starts by loading "Init".
void RegisterAll(const Options& options);

}  // namespace content
