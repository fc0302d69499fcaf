#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>

#include <CLI/CLI.hpp>
#include <google/protobuf/stubs/logging.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>

#include "server/log_queue.h"
#include "server/server.h"

namespace {

namespace fs = std::filesystem;

/// The folder that the client keeps its settings in too.
std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "tilebang";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/tilebang";
}

std::string ResourceDir() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/tilebang";
}

/// The message library complains of every string that a peer sends in bad UTF-8, which would let any peer
/// fill the log; the session already logs such a frame within its peer's share.
void LogFromProtobuf(google::protobuf::LogLevel level, const char* file, int line,
                     const std::string& message) {
    if (level == google::protobuf::LOGLEVEL_FATAL) return spdlog::critical("{}:{}: {}", file, line, message);
    spdlog::debug("{}:{}: {}", file, line, message);
}

/// Each peer holds a descriptor, and the soft limit is often a thousand or so: fewer than an open server
/// wants. The hard limit is what the system allows. Returns the descriptors that the process may hold.
std::size_t TakeAllDescriptors() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur != limit.rlim_max) {
        const rlim_t given = limit.rlim_cur;
        limit.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
            spdlog::warn("cannot raise the limit of open files");
            limit.rlim_cur = given;
        }
    }
    // Asio waits on descriptors with epoll, which has no ceiling of its own.
    return limit.rlim_cur == RLIM_INFINITY ? std::size_t{1} << 20 : static_cast<std::size_t>(limit.rlim_cur);
}

void DeclareOptions(CLI::App& app, server::Options& options) {
    const CLI::Range port(0, 65535);
    app.set_version_flag("--version", TILEBANG_VERSION);
    app.option_defaults()->always_capture_default();
    app.add_option("--bind", options.bind, "Address to listen on; 0.0.0.0 lets a network join");
    app.add_option("--advertise", options.notices.advertise,
                   "Host that clients are sent to (default: the address that they reached)");
    app.add_option("--http-port", options.httpPort, "Port of the address service; 0 for any")->check(port);
    app.add_option("--game-port", options.gamePort, "Port of the game; 0 for any")->check(port);
    app.add_option("--data-dir", options.dataDir, "Folder of the accounts");
    app.add_option("--maintain", options.notices.maintain, "Notice that clients show instead of connecting");
    app.add_option("--newver", options.notices.newVersionUrl,
                   "Download page that clients are sent to instead");
    app.add_flag("--allow-debug", options.allowDebug, "Obey the client's developer panel");
}

int Serve(int argc, char** argv, std::size_t descriptors) {
    server::Options options{
        .dataDir = DefaultDataDir(), .resourceDir = ResourceDir(), .seed = std::random_device()()};
    options.limits.FitToDescriptors(descriptors);
    CLI::App app("The Tilebang server", "tilebang-server");
    DeclareOptions(app, options);
    CLI11_PARSE(app, argc, argv);
    options.ownDataDir = app.get_option("--data-dir")->count() == 0;

    server::Server server(options);
    spdlog::info("room for {} players, {} connections that have not logged in and {} HTTP peers at once",
                 options.limits.players, options.limits.strangers, options.limits.httpPeers);
    server.StopOnSignals();
    server.Run();
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever reads standard error may go away; the server plays on without its log.
    std::signal(SIGPIPE, SIG_IGN);
    const auto log = std::make_shared<server::LogQueue>();
    auto logger = std::make_shared<spdlog::logger>("server", log);
    // A fatal line is written, if standard error takes it, before the process ends.
    logger->flush_on(spdlog::level::critical);
    spdlog::set_default_logger(std::move(logger));
    google::protobuf::SetLogHandler(LogFromProtobuf);

    int status = EXIT_FAILURE;
    try {
        status = Serve(argc, argv, TakeAllDescriptors());
    } catch (const std::exception& error) {
        spdlog::critical("{}", error.what());
    }
    log->flush();
    return status;
}
