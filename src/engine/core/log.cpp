/*
 * Cleans each line and sends it to the current redirect or else to the console. One mutex guards
 * both the choice and the writing.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <mutex>
#include <string>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace engine {
namespace {

struct Destination {
    Destination() { console.set_pattern("%H:%M:%S.%e [%l] %v"); }

    std::mutex mutex;
    LogRedirect::Sink redirect;
    spdlog::logger console{"", std::make_shared<spdlog::sinks::stderr_sink_st>()};
};

// Built at first use, so logging works even while other statics are being initialised.
Destination& TheDestination() {
    static Destination destination;
    return destination;
}

LogRedirect::Sink ExchangeRedirect(LogRedirect::Sink sink) {
    const std::scoped_lock lock(TheDestination().mutex);
    return std::exchange(TheDestination().redirect, std::move(sink));
}

}  // namespace

void Log(LogLevel level, std::string_view line) {
    // Lines quote peers, who must not start a line of their own or steer the terminal.
    std::string plain(line);
    // The lambda takes unsigned char because bytes above 0x7F could be negative as plain char, and
    // UTF-8 text would then turn into spaces.
    std::ranges::replace_if(
        plain, [](unsigned char c) { return c < ' ' || c == 0x7F; }, ' ');

    Destination& destination = TheDestination();
    const std::scoped_lock lock(destination.mutex);
    if (destination.redirect) {
        // The sink runs with the mutex held, so it must not log or change the redirect itself.
        destination.redirect(level, plain);
    } else {
        destination.console.log(level == LogLevel::Error ? spdlog::level::err : spdlog::level::info, plain);
    }
}

LogRedirect::LogRedirect(Sink sink) : previous(ExchangeRedirect(std::move(sink))) {}

LogRedirect::~LogRedirect() {
    // Redirects nest, so they must end in the reverse order of their creation.
    ExchangeRedirect(std::move(previous));
}

}  // namespace engine
