#include "server/log_queue.h"

#include <array>
#include <cerrno>
#include <condition_variable>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include <fmt/format.h>
#include <poll.h>
#include <spdlog/details/os.h>

namespace server {
namespace {

/// Those of spdlog's console sink, by level.
constexpr std::array<std::string_view, spdlog::level::n_levels> kColours{
    "\033[37m", "\033[36m", "\033[32m", "\033[33m\033[1m", "\033[31m\033[1m", "\033[1m\033[41m", "\033[m"};
constexpr std::string_view kPlain = "\033[m";

void AppendLine(spdlog::formatter& formatter, bool colour, const spdlog::details::log_msg& message,
                std::string& text) {
    message.color_range_start = 0;
    message.color_range_end = 0;
    spdlog::memory_buf_t line;
    formatter.format(message, line);
    const std::string_view whole(line.data(), line.size());
    const std::size_t start = message.color_range_start;
    const std::size_t end = message.color_range_end;
    if (!colour || end <= start || end > whole.size()) {
        text += whole;
        return;
    }
    text += whole.substr(0, start);
    text += kColours.at(static_cast<std::size_t>(message.level));
    text += whole.substr(start, end - start);
    text += kPlain;
    text += whole.substr(end);
}

/// Waits while the descriptor is full, however long. Gives up on a descriptor that fails: a closed pipe or
/// a full disk, where nobody will read the lines anyway.
void WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(descriptor, text.data(), text.size());
        if (written >= 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
        } else if (errno == EAGAIN) {
            pollfd ready{.fd = descriptor, .events = POLLOUT, .revents = 0};
            poll(&ready, 1, -1);
        } else if (errno != EINTR) {
            return;
        }
    }
}

}  // namespace

struct LogQueue::Shared {
    Shared(int descriptor, std::size_t bound)
        : descriptor(descriptor),
          bound(bound),
          colour(isatty(descriptor) && spdlog::details::os::is_color_terminal()) {}

    /// The writer's thread. It ends once told to and nothing is left.
    void Write(std::unique_ptr<spdlog::formatter> formatter);
    bool Idle() const { return queued.empty() && dropped == 0 && !writing; }

    const int descriptor;
    const std::size_t bound;
    const bool colour;

    std::mutex mutex;
    std::condition_variable wake;     ///< The writer, when there is something for it.
    std::condition_variable written;  ///< Those who drain, after each batch.
    std::string queued;
    std::size_t dropped = 0;  ///< Since the writer last took the queue.
    std::string droppedFrom;  ///< The logger of the first of those, which names the line that counts them.
    bool writing = false;
    bool ending = false;
};

void LogQueue::Shared::Write(std::unique_ptr<spdlog::formatter> formatter) {
    std::string batch;
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return !Idle() || ending; });
        if (Idle()) return;
        batch.swap(queued);
        const std::size_t lost = std::exchange(dropped, 0);
        const std::string name = droppedFrom;
        writing = true;
        lock.unlock();

        // The dropped lines came after those in the batch, and before any queued since it was taken.
        if (lost > 0) {
            const std::string count =
                fmt::format("{} lines left out of the log: standard error was not read in time", lost);
            AppendLine(*formatter, colour, {name, spdlog::level::warn, count}, batch);
        }
        WriteAll(descriptor, batch);
        batch.clear();

        lock.lock();
        writing = false;
        written.notify_all();
    }
}

LogQueue::LogQueue(int descriptor, std::size_t bound) : shared(std::make_shared<Shared>(descriptor, bound)) {
    // Detached, so that a writer blocked for ever holds up nothing; the process's end stops it.
    std::thread([shared = shared, formatter = formatter_->clone()]() mutable {
        shared->Write(std::move(formatter));
    }).detach();
}

LogQueue::~LogQueue() {
    {
        const std::lock_guard lock(shared->mutex);
        shared->ending = true;
    }
    shared->wake.notify_one();
}

bool LogQueue::Drain(std::chrono::milliseconds patience) {
    std::unique_lock lock(shared->mutex);
    return shared->written.wait_for(lock, patience, [this] { return shared->Idle(); });
}

void LogQueue::sink_it_(const spdlog::details::log_msg& message) {
    std::string line;
    AppendLine(*formatter_, shared->colour, message, line);
    {
        const std::lock_guard lock(shared->mutex);
        if (shared->queued.size() + line.size() > shared->bound) {
            if (shared->dropped++ == 0)
                shared->droppedFrom.assign(message.logger_name.data(), message.logger_name.size());
            return;
        }
        shared->queued += line;
    }
    shared->wake.notify_one();
}

}  // namespace server
