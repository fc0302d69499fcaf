#pragma once

#include <string>
#include <vector>

#include <sys/resource.h>

#include "support/child_process.h"

/// The real program, on free ports.
struct ServerProcess {
    explicit ServerProcess(const std::string& dataDir, std::vector<std::string> more = {})
        : program(Command(dataDir, std::move(more))) {
        // "host:port, game port port"
        const std::string ports = program.AwaitLine("listening on ");
        httpPort = std::stoi(ports.substr(ports.rfind(':', ports.find(',')) + 1));
        port = std::stoi(ports.substr(ports.rfind(' ') + 1));
    }

    ChildProcess program;
    int httpPort = 0;
    int port = 0;  ///< The game's.

private:
    static std::vector<std::string> Command(const std::string& dataDir, std::vector<std::string> more) {
        std::vector<std::string> command{TILEBANG_SERVER_BINARY, "--http-port", "0", "--game-port", "0",
                                         "--data-dir",           dataDir};
        command.insert(command.end(), more.begin(), more.end());
        return command;
    }
};

/// Lets this process hold as many descriptors as the system allows while it lives, for peers of its own.
/// The most that it may hold.
class AllDescriptors {
public:
    AllDescriptors() {
        getrlimit(RLIMIT_NOFILE, &given);
        rlimit all = given;
        all.rlim_cur = all.rlim_max;
        setrlimit(RLIMIT_NOFILE, &all);
    }
    AllDescriptors(const AllDescriptors&) = delete;
    AllDescriptors& operator=(const AllDescriptors&) = delete;
    ~AllDescriptors() { setrlimit(RLIMIT_NOFILE, &given); }

    rlim_t Most() const { return given.rlim_max; }

private:
    rlimit given{};
};
