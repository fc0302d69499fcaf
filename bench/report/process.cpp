/*
 * Runs a program as a child process and turns its output into lines that the caller can await,
 * count or quote in an error. The constructor forks; the child becomes the program, while the
 * parent starts a thread that runs Read() until the pipe ends. Read() appends to the shared lines
 * and NextLine() takes from them, both under the mutex, with the condition variable announcing new
 * lines and the end. Awaiting moves one cursor forward, so a line passed over by AwaitText() is
 * not seen by a later await, though CountLines() and Fail() still cover it.
 */
#include "bench/report/process.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {
namespace {

/// Keeps the first `count` of the processors that this process may use.
void KeepProcessors(int count) {
    // With processors 2, 3, 6 and 7 allowed, a count of 2 keeps 2 and 3. A count above four keeps
    // all four.
    cpu_set_t allowed;
    if (count <= 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    cpu_set_t kept;
    CPU_ZERO(&kept);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&kept) < count; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &kept);
    }
    sched_setaffinity(0, sizeof kept, &kept);
}

[[noreturn]] void Become(Command command, int output) {
    // Affinity survives execv(), so the program starts out with the limit already in place.
    KeepProcessors(command.cpuCount);
    // The copies made by dup2() lack the close-on-exec flag, so they outlive execv() while the
    // pipe's own descriptors close.
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    // putenv() keeps the pointer, not a copy; the strings live in `command`, which lasts until
    // execv().
    for (std::string& variable : command.environment) putenv(variable.data());
    // Must come before the pointers are collected, since the insertion may move the string.
    command.words.front().insert(0, TILEBANG_BIN_DIR "/");
    std::vector<char*> arguments;
    for (std::string& word : command.words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    execv(arguments.front(), arguments.data());
    // Reached only if execv() fails. The message goes into the pipe, and so into the parent's
    // transcript.
    std::perror(arguments.front());
    // Skips the exit handlers and stdio buffers that were copied from the parent.
    _exit(EXIT_FAILURE);
}

}  // namespace

Process::Process(Command command) : name(command.words.at(0)) {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), name);
    std::FILE* output = fdopen(ends[0], "r");
    id = fork();
    if (id == 0) Become(std::move(command), ends[1]);
    // While the parent held a writing end, Read() would never see the end of the output.
    close(ends[1]);
    if (id < 0) {
        std::fclose(output);
        throw std::system_error(errno, std::generic_category(), name);
    }
    reader = std::thread([this, output] { Read(output); });
}

Process::~Process() {
    if (id != 0) {
        // The kill precedes the join, because the reader returns only once the output has ended.
        kill(id, SIGKILL);
        waitpid(id, nullptr, 0);
    }
    reader.join();
}

std::string Process::AwaitText(const std::string& text) {
    while (const auto line = NextLine()) {
        // For the text "on ", the line "listening on 9001" gives "9001" and its newline, which
        // getline() keeps.
        if (const auto at = line->find(text); at != std::string::npos) return line->substr(at + text.size());
    }
    Fail();
}

Figures Process::AwaitFigures() {
    Figures figures;
    while (const auto line = NextLine()) {
        std::istringstream words(*line);
        double value = 0;
        std::string figure;
        // "12.5 ms per frame" stores 12.5 under "ms per frame". Lines without a leading number or
        // without a name are skipped, and a repeated name keeps its last value.
        if (words >> value >> std::ws && std::getline(words, figure)) figures[figure] = value;
    }
    int status = 0;
    // Clearing the id keeps the destructor from signalling a process that has already been reaped,
    // whose number may be in use again.
    waitpid(std::exchange(id, 0), &status, 0);
    if (status != 0 || figures.empty()) Fail();
    return figures;
}

double Process::CpuMilliseconds() const {
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(id, &clock) != 0 || clock_gettime(clock, &time) != 0) Fail();
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

int Process::CountLines(const std::string& text) const {
    const std::lock_guard lock(mutex);
    return static_cast<int>(std::ranges::count_if(
        lines, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

void Process::Read(std::FILE* output) {
    char* line = nullptr;
    std::size_t capacity = 0;
    for (ssize_t size = 0; (size = getline(&line, &capacity, output)) >= 0;) {
        // Taken only after getline() returns, so that waiting for output does not block the other
        // methods.
        const std::lock_guard lock(mutex);
        lines.emplace_back(line, static_cast<std::size_t>(size));
        arrived.notify_all();
    }
    std::free(line);
    std::fclose(output);
    const std::lock_guard lock(mutex);
    ended = true;
    arrived.notify_all();
}

std::optional<std::string> Process::NextLine() {
    std::unique_lock lock(mutex);
    // Lines that are still unread when the output ends are handed out before the empty result.
    arrived.wait(lock, [this] { return awaited < lines.size() || ended; });
    if (awaited == lines.size()) return std::nullopt;
    return lines[awaited++];
}

// Takes the mutex itself, so a caller must not hold it.
void Process::Fail() const {
    std::string transcript;
    {
        const std::lock_guard lock(mutex);
        for (const std::string& line : lines) transcript += line;
    }
    throw std::runtime_error(name + " failed:\n" + transcript);
}

}  // namespace bench
