/*
 * Starts a program with its output sent to a file, then polls that file and the process state
 * until a line or the exit appears. The exit status is collected once and kept, and the other
 * methods rely on it to know whether the pid is still theirs.
 */
#include "support/child_process.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

void AwaitTruth(const std::string& what, const std::function<bool()>& isTrue,
                std::chrono::milliseconds within) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!isTrue()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("gave up waiting for " + what);
        std::this_thread::sleep_for(10ms);
    }
}

ChildProcess::ChildProcess(std::vector<std::string> command) {
    std::vector<char*> words;
    words.reserve(command.size() + 1);
    for (std::string& word : command) words.push_back(word.data());
    words.push_back(nullptr);
    // The argument list and this name are built before the fork: another thread may hold the
    // allocator's lock at that moment, and the child's copy would stay locked.
    const std::string file = OutputFile();

    pid = fork();
    if (pid < 0) throw std::system_error(errno, std::generic_category(), "starting " + command.front());
    if (pid > 0) return;

    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Both streams share one file offset, so neither overwrites the other.
    const int output = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    execvp(words.front(), words.data());
    std::perror(words.front());
    _exit(127);
}

ChildProcess::~ChildProcess() {
    // A collected pid may already belong to another process, so it must not be signalled.
    if (status) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::string ChildProcess::Output() const {
    std::ostringstream text;
    text << std::ifstream(OutputFile()).rdbuf();
    return text.str();
}

std::optional<std::string> ChildProcess::TakeLine(std::string_view text) {
    const std::string output = Output();
    const std::size_t start = output.find(text, taken);
    // Also covers text that was not found, since a search from npos gives npos. With "port 80\n"
    // and "port ", start is 0 and end 7, which gives "80" and sets `taken` to 8.
    const std::size_t end = output.find('\n', start);
    if (end == std::string::npos) return std::nullopt;
    taken = end + 1;
    return output.substr(start + text.size(), end - start - text.size());
}

std::string ChildProcess::AwaitLine(std::string_view text) {
    const std::string what = "the line \"" + std::string(text) + '"';
    std::string rest;
    AwaitTruth(what, [&] {
        // Asked before reading: a program could otherwise print the line and end between the two
        // steps, and the line would be reported missing.
        const bool ended = HasEnded();
        const auto line = TakeLine(text);
        if (!line && ended) throw std::runtime_error("the program ended without " + what + ":\n" + Output());
        rest = line.value_or("");
        return line.has_value();
    });
    return rest;
}

int ChildProcess::AwaitExit() {
    AwaitTruth("a program to end", [this] { return HasEnded(); });
    return status.value_or(-1);
}

int ChildProcess::Terminate() {
    if (!HasEnded()) kill(pid, SIGTERM);
    return AwaitExit();
}

bool ChildProcess::HasEnded() {
    if (int raw = 0; !status && waitpid(pid, &raw, WNOHANG) == pid) {
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    return status.has_value();
}
