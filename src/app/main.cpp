#include <array>
#include <cstdlib>

#include <CLI/CLI.hpp>

#include "content/content.h"
#include "content/ui/widgets.h"
#include "data/local_storage.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/runtime/display.h"
#include "link/kel_net.h"
#include "link/server_address.h"

namespace {

struct Options {
    std::string addressService{LocalStorage::kBuiltInServerAddress};
    std::string loginServer;
    std::string dataFolder = engine::UserDataFolder("tilebang");
    std::array<int, 2> windowSize{1280, 720};
    bool checkOnly = false;
};

void Declare(CLI::App& command, Options& options) {
    command.set_version_flag("--version", "Tilebang " TILEBANG_VERSION);
    command
        .add_option("--address-service", options.addressService,
                    "Where to ask for the game server. An IPv6 host goes in brackets: [fd77::1]:9001")
        ->type_name("HOST[:PORT]")
        ->check([](const std::string& text) { return AddressHint(text, KelNet::Port); })
        ->capture_default_str();
    command.add_option("--data-dir", options.dataFolder, "Where to keep the settings and the login")
        ->type_name("DIR")
        ->capture_default_str();
    command.add_option("--size", options.windowSize, "The window's size in pixels")
        ->type_name("WxH")
        ->delimiter('x')
        ->check(CLI::Range(120, 8192).description(""))
        ->default_str("1280x720");
    // For the run script, which plays on the server of this machine's own folder wherever that listens, and
    // keeps its login where a server on the default address would find it. A login kept under the address
    // played on is taken as that one's while it has none.
    command
        .add_option("--login-of", options.loginServer,
                    "Keeps the login of this address service, the same server")
        ->check([](const std::string& text) { return AddressHint(text, KelNet::Port); })
        ->group("");
    // For the run script, which starts a server only for options that the game takes.
    command.add_flag("--check-options", options.checkOnly, "Checks the other options without playing")
        ->group("");
}

void Play(const Options& options) {
    engine::Engine engine({.dataFolder = options.dataFolder, .openSoundDevice = true});
    engine::Display display("Tilebang", {options.windowSize[0], options.windowSize[1]},
                            content::BackdropSprite());
    content::RegisterAll({.addressService = options.addressService, .loginServer = options.loginServer});
    engine::LoadScene("Init");
    display.Run(engine);
}

}  // namespace

int main(int argc, char** argv) try {
    Options options;
    CLI::App command("Tilebang: drop bombs, break crates, grab hats.");
    Declare(command, options);
    CLI11_PARSE(command, argc, argv);
    if (!options.checkOnly) Play(options);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    engine::Log(engine::LogLevel::Error, error.what());
    return EXIT_FAILURE;
}
