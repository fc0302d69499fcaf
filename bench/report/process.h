#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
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

/// A child process, whose two output streams are read as one. It ends with this object.
class Process {
public:
    explicit Process(Command command);
    ~Process();

    /// Waits for a line that holds `text`, and returns what follows that. Throws if the output ends first.
    std::string AwaitText(const std::string& text);
    /// Waits for the end, and returns what was printed with PrintFigure(). Throws if the program failed.
    Figures AwaitFigures();
    /// Used so far, by all its threads.
    double CpuMilliseconds() const;

private:
    std::optional<std::string> ReadLine();
    [[noreturn]] void Fail() const;

    std::string name;
    pid_t id = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> output{nullptr, std::fclose};
    std::string transcript;
};

}  // namespace bench
