#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/temporary_folder.h"

/// Asks again and again, for as long as a loaded machine could need, or for `within` where the answer comes
/// soon or never. Then it throws, naming `what`.
void AwaitTruth(const std::string& what, const std::function<bool()>& isTrue,
                std::chrono::milliseconds within = std::chrono::seconds(90));

/// Another program, with all that it prints. It is killed with this object, or with the test.
class ChildProcess {
public:
    /// The first word is the program, which is looked for on the PATH.
    explicit ChildProcess(std::vector<std::string> command);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Standard output and standard error so far.
    std::string Output() const;
    /// Looks for a whole line with `text` after the last one found, and gives the rest of that line.
    std::optional<std::string> TakeLine(std::string_view text);
    /// Waits for TakeLine. Throws if the program ends first.
    std::string AwaitLine(std::string_view text);

    /// The exit status, or 128 and the number of the signal that ended it.
    int AwaitExit();
    /// Sends SIGTERM and waits for the exit.
    int Terminate();

private:
    bool HasEnded();
    std::string OutputFile() const { return folder.Path() + "/output"; }

    TemporaryFolder folder;
    int pid;
    std::optional<int> status;
    std::size_t taken = 0;
};
