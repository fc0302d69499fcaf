#pragma once

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/io/device.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/io/settings.h"
#include "engine/physics/physics.h"
#include "engine/ui/interface.h"

namespace engine {

/// The defaults leave the machine alone, as a test wants.
struct EngineOptions {
    std::string resourceFolder = InstalledDataFolder("tilebang");
    /// Where the settings are kept, such as `UserDataFolder("tilebang")`. Empty keeps nothing.
    std::string dataFolder;
    bool openSoundDevice = false;
};

/// Everything that a game needs but a window. One exists at a time, and its owner is its clock.
class Engine {
public:
    explicit Engine(const EngineOptions& options = {});
    ~Engine();

    /// Runs one frame that follows the last by `elapsed` seconds.
    void Step(float elapsed);

private:
    Resources resources;
    Settings settings;
    Device device;
    Audio audio;
    World world;
    Input input;
    Physics physics;
    ui::Interface interface;
};

}  // namespace engine
