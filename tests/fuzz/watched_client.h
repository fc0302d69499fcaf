#pragma once

#include <string>

#include "fuzz/finds.h"
#include "support/engine_rig.h"

namespace fuzz {

/// The whole client, with no scene open yet. The engine logs a callback's exception and goes on; here any
/// but a refusal of the peer's bytes is a find.
class WatchedClient : public EngineRig {
public:
    WatchedClient();

    /// Opens "Init".
    void Launch(const std::string& addressService);
    /// Opens the scene and runs the frame in which it starts.
    void Open(std::string_view scene);
    /// Draws a frame for real.
    void Paint();
    /// Destroys everything, which may find more.
    void Finish();

    Finds finds;

private:
    void OnLogLine(std::string_view line);

    engine::LogRedirect watch{[this](engine::LogLevel, std::string_view line) { OnLogLine(line); }};
};

}  // namespace fuzz
