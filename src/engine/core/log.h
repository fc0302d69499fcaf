#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace engine {

enum class LogLevel { Info, Error };

/// Writes one line to standard error. Any thread may log.
void Log(LogLevel level, std::string_view line);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    Log(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Runs `action`. An exception from it becomes an error line and goes no further.
template <class Action>
void LogExceptions(Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        Log(LogLevel::Error, error.what());
    }
}

/// While one exists, lines go to `sink`, one call at a time, instead of standard error.
class LogRedirect {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    explicit LogRedirect(Sink sink);
    ~LogRedirect();
    LogRedirect(const LogRedirect&) = delete;
    LogRedirect& operator=(const LogRedirect&) = delete;

private:
    Sink previous;
};

}  // namespace engine
