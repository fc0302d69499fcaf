#pragma once

#include <array>
#include <string_view>

/// Each target plays any bytes as what a hostile peer does. A find is a sanitizer report, a hang, or an
/// exception out of the target. With TILEBANG_FUZZ_TRACE set, a target prints each step that it takes.
namespace fuzz {

/// Several clients against the server, which keeps its own rules and only sends what a client can read.
void PlayServer(std::string_view input);
/// The address service's reply, a line break, and the gate's.
void PlayLookup(std::string_view input);

// A server against the client, from the scene named onward.

/// "Init", "Register" or "Login".
void PlayStartUp(std::string_view input);
void PlayLobby(std::string_view input);
void PlayWaitingRoom(std::string_view input);
void PlayVersus(std::string_view input);
void PlayTutorial(std::string_view input);

struct Target {
    /// Also the folder of its kept inputs, below cases/.
    std::string_view name;
    void (*play)(std::string_view input);
};

inline constexpr std::array<Target, 7> kTargets{{{"server", PlayServer},
                                                 {"lookup", PlayLookup},
                                                 {"startup", PlayStartUp},
                                                 {"lobby", PlayLobby},
                                                 {"room", PlayWaitingRoom},
                                                 {"versus", PlayVersus},
                                                 {"tutorial", PlayTutorial}}};

}  // namespace fuzz
