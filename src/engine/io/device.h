#pragma once

#include <functional>
#include <string>

#include "engine/core/service.h"

namespace engine {

/// The machine that the game runs on.
class Device : public Service<Device> {
public:
    /// With an empty `dataFolder` the identifier lasts for this run only.
    /// Removes what an interrupted write of the identifier left behind.
    explicit Device(std::string folder);

    /// Random, made at first use and kept beside the settings, so that clearing those leaves it alone.
    const std::string& Id();
    static std::string Name();
    static std::string Model();

    /// Opens an http or https address in the system's browser. Any other is logged as an error.
    void OpenUrl(const std::string& url) const;
    /// Takes the place of the system's browser, in tests.
    void ReplaceBrowser(std::function<void(const std::string& url)> open) { browser = std::move(open); }

    /// For the rest of the run.
    void KeepScreenAwake();
    bool KeepsScreenAwake() const { return keepsScreenAwake; }

private:
    std::string IdFile() const { return dataFolder + "/device-id"; }

    std::string dataFolder;
    std::string id;
    std::function<void(const std::string&)> browser;
    bool keepsScreenAwake = false;
};

}  // namespace engine
