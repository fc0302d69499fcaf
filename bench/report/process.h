#pragma once

#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace bench {

using Figures = std::map<std::string, double>;

struct Command {
    /// The first is the name of a program of this build.
    std::vector<std::string> words;
    /// "NAME=value", on top of our own.
    std::vector<std::string> environment;
    /// Of those this process may use. None means all of them.
    int cpuCount = 0;
};

/// A child process, whose two output streams are read as one, by a thread of their own from its start to its
/// end: a program is never held up by a full pipe, however little of its output is awaited. It ends with this
/// object.
class Process {
public:
    explicit Process(Command command);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    /// Waits for a line that holds `text`, and returns what follows that. Throws if the output ends first.
    std::string AwaitText(const std::string& text);
    /// Waits for the end, and returns what was printed with PrintFigure(). Throws if the program failed.
    Figures AwaitFigures();
    /// Used so far, by all its threads.
    double CpuMilliseconds() const;
    /// Of all the lines printed so far, those that hold `text`.
    int CountLines(const std::string& text) const;

private:
    void Read(std::FILE* output);
    /// The next line not yet awaited, or none once the output has ended.
    std::optional<std::string> NextLine();
    [[noreturn]] void Fail() const;

    std::string name;
    pid_t id = 0;
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> lines;
    std::size_t awaited = 0;  ///< Of the lines.
    bool ended = false;
    std::thread reader;
};

}  // namespace bench
