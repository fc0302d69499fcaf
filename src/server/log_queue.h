#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <unistd.h>

namespace server {

/// Where the server's log goes: a bounded queue, emptied into a descriptor by a thread of its own, so that
/// a standard error that nobody reads never holds the game. A line that finds the queue full is dropped, and
/// once the writer has caught up a line of the log says how many were. Lines look as on a plain console
/// sink, in colour on a colour terminal.
class LogQueue final : public spdlog::sinks::base_sink<std::mutex> {
public:
    /// Of formatted text waiting for the writer: some thousands of lines.
    static constexpr std::size_t kDefaultBound = 256 * 1024;
    /// How long a flush waits for the writer, as a stopping server does for its last lines.
    static constexpr std::chrono::milliseconds kFlushPatience{1000};

    explicit LogQueue(int descriptor = STDERR_FILENO, std::size_t bound = kDefaultBound);
    /// Lets the writer end once it has written what is queued. It does not wait for it.
    ~LogQueue() override;
    LogQueue(const LogQueue&) = delete;
    LogQueue& operator=(const LogQueue&) = delete;

    /// Waits at most `patience` for the writer to have written every line queued so far, and the count of
    /// those dropped. False if it has not: the descriptor may be blocked for ever.
    bool Drain(std::chrono::milliseconds patience);

protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override { Drain(kFlushPatience); }

private:
    struct Shared;
    /// Held by the writer too, which may outlive this sink, blocked, until the process ends.
    std::shared_ptr<Shared> shared;
};

}  // namespace server
