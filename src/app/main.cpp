#include <array>
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "content/content.h"
#include "content/ui/widgets.h"
#include "data/local_storage.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/runtime/display.h"
#include "link/kel_net.h"
#include "link/own_server.h"
#include "link/server_address.h"

namespace {

/// The status of --own-server while a server that has just started on the folder has yet to say where it
/// listens.
constexpr int kOwnServerStarting = 2;

struct Options {
    std::string addressService{LocalStorage::kBuiltInServerAddress};
    std::string dataFolder = engine::UserDataFolder("tilebang");
    std::array<int, 2> windowSize{1280, 720};
    bool checkOnly = false;
    bool ownServer = false;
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
    // For the run script, which plays on the server of this machine's own folder if that runs. With
    // --address-service, it is whether that address reaches it.
    command
        .add_flag(
            "--own-server", options.ownServer,
            "Prints where the server of this machine's folder listens, and its process; fails if it does "
            "not run, with status 2 while it is starting")
        ->group("");
    // For the run script, which starts a server only for options that the game takes.
    command.add_flag("--check-options", options.checkOnly, "Checks the other options without playing")
        ->group("");
}

/// The address of the folder's own server that the address service named reaches, if it does: the home
/// login goes there alone.
std::optional<std::string> OwnServerAt(const std::string& named) {
    const auto own = OwnServer::Find();
    return own ? own->Reached(named) : std::nullopt;
}

int PrintOwnServer(const std::string& named) {
    std::optional<std::string> reached;
    if (!named.empty()) {
        reached = OwnServerAt(named);
    } else if (const auto own = OwnServer::Find()) {
        // And which process it is, for the script that has just started one.
        reached = fmt::format("{} {}", own->Address(), own->Process());
    }
    if (reached) fmt::print("{}\n", *reached);
    if (!reached && named.empty() && OwnServer::Starting()) return kOwnServerStarting;
    return reached ? EXIT_SUCCESS : EXIT_FAILURE;
}

void Play(const Options& options) {
    engine::Engine engine({.dataFolder = options.dataFolder, .openSoundDevice = true});
    engine::Display display("Tilebang", {options.windowSize[0], options.windowSize[1]},
                            content::BackdropSprite());
    content::RegisterAll({.addressService = options.addressService});
    engine::LoadScene("Init");
    display.Run(engine);
}

}  // namespace

int main(int argc, char** argv) try {
    Options options;
    CLI::App command("Tilebang: drop bombs, break crates, grab hats.");
    Declare(command, options);
    CLI11_PARSE(command, argc, argv);
    if (options.ownServer) {
        const bool named = command.get_option("--address-service")->count() > 0;
        return PrintOwnServer(named ? WithDefaultPort(options.addressService, KelNet::Port) : "");
    }
    if (!options.checkOnly) Play(options);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    engine::Log(engine::LogLevel::Error, error.what());
    return EXIT_FAILURE;
}
