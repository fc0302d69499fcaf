// Takes each measurement in a process of its own, and prints the table.

#include <cstdlib>
#include <thread>

#include "bench/figures.h"
#include "bench/report/echo.h"
#include "bench/report/process.h"
#include "bench/report/table.h"
#include "support/temporary_folder.h"

namespace bench {
namespace {

constexpr int kLaunches = 9;
constexpr const char* kBareWindow = "tilebang-bench-window";
constexpr const char* kTimedClient = "tilebang-bench-client";
// Keeps Mesa from reusing shaders that an earlier run left on disk, so they are compiled anew as
// on a first start.
constexpr const char* kColdShaderCache = "MESA_SHADER_CACHE_DISABLE=true";
/// As many processors as a small laptop has.
constexpr int kSmallCpuCount = 4;

// The entry with the highest value, with its name. The figures must not be empty, as the result of
// the search is dereferenced. It is returned as a copy, so it may outlive a temporary map.
Figures::value_type Worst(const Figures& figures) {
    return *std::ranges::max_element(figures, {}, &Figures::value_type::second);
}

double TimeToFirstFrame(Command command) {
    command.environment.emplace_back("LD_PRELOAD=" TILEBANG_FIRST_FRAME_LIBRARY);
    // Read before the process is made, so that loading the program counts too. The result is
    // worked out before `process` is destroyed, so ending it does not count.
    const auto start = Clock::now();
    Process process(std::move(command));
    process.AwaitText("presented");
    return Milliseconds(Clock::now() - start);
}

/// Of one core, once the process has had time to settle.
double IdlePercent(const Process& process, std::chrono::seconds settling) {
    constexpr std::chrono::seconds kWatch(2);
    std::this_thread::sleep_for(settling);
    const double before = process.CpuMilliseconds();
    std::this_thread::sleep_for(kWatch);
    // Processor time over time passed: 40 ms used in the 2000 ms watched is 2 %. Several busy
    // threads can take it above 100.
    return (process.CpuMilliseconds() - before) / Milliseconds(kWatch) * 100;
}

// Making a Report starts the server and measures the bare window, and Run then takes the other
// measurements one after another, so that they do not compete for the processors. A figure that a
// client leaves out makes `at` throw, which ends the whole report.
class Report {
public:
    bool Run() {
        Table::Note("bare window, whole frame, median", bare.at("frame"), " ms");
        StartUp();
        BusyMatch();
        FirstUse();
        KeyToSocket();
        Idle();
        Echo();
        return table.AllHold();
    }

private:
    // The game shares the server's data folder and gets the part of `ports` before the comma: from
    // "HOST:8001, game port 8002" that is "HOST:8001".
    Command Game() const {
        return {
            {"tilebang", "--data-dir", folder.Path(), "--address-service", ports.substr(0, ports.find(','))}};
    }

    void StartUp() {
        std::vector<double> floor;
        std::vector<double> game;
        // The two take turns, so that a machine that grows busier or slower meanwhile weighs on
        // both medians. What is checked is their ratio: 300 ms against 200 ms is 1.5, under the
        // limit of 2.
        for (int launch = 0; launch < kLaunches; ++launch) {
            floor.push_back(TimeToFirstFrame({{kBareWindow}}));
            game.push_back(TimeToFirstFrame(Game()));
        }
        table.Check("process start to first frame", Median(game) / Median(floor), 2, "x",
                    fmt::format("{:.0f} ms; bare window {:.0f} ms", Median(game), Median(floor)));
        // A single launch, noted without a limit.
        Table::Note("  the same, with a cold shader cache",
                    TimeToFirstFrame({Game().words, {kColdShaderCache}}), " ms");
    }

    /// Each figure is that of the map on which it is worst. The same match is also played on four
    /// processors, as on a small laptop; the software rasteriser then starts as many threads.
    void BusyMatch() {
        const auto playAll = [](int cpuCount) {
            std::map<std::string, Figures> byFigure;
            for (const char* scene : {"Team", "Hat", "Melee"}) {
                Command command{{kTimedClient, "busy-match", "--scene", scene}};
                command.cpuCount = cpuCount;
                for (const auto& [figure, value] : Process(std::move(command)).AwaitFigures())
                    byFigure[figure][scene] = value;
            }
            return byFigure;
        };
        const std::map<std::string, Figures> byFigure = playAll(0);
        const std::map<std::string, Figures> onFour = playAll(kSmallCpuCount);
        const Figures large =
            Process({{kTimedClient, "busy-match", "--scene", "Melee", "--copies", "2"}}).AwaitFigures();

        // Compared with the bare window's memory, so that what any window costs on this machine
        // does not count against the game.
        const double memory = Worst(byFigure.at("memory")).second;
        table.Check("peak resident memory in the busy match", memory / bare.at("memory"), 1.75, "x",
                    fmt::format("{:.0f} MiB; bare window {:.0f} MiB", memory, bare.at("memory")));
        const auto check = [&](const std::map<std::string, Figures>& figures, std::string_view title,
                               const char* figure, double limit, std::string_view unit) {
            // Each figure finds its own worst map, so two lines of the table may name different
            // ones.
            const auto [scene, value] = Worst(figures.at(figure));
            table.Check(title, value, limit, unit, "worst map: " + scene);
        };
        check(byFigure, "busy match, whole frame, median", "frame", 8, " ms");
        check(byFigure, "busy match, whole frame, 99th percentile", "slow frame", 16, " ms");
        check(byFigure, "busy match, everything but drawing, median", "all but drawing", 0.25, " ms");
        check(byFigure, "draw calls in the busy match", "draw calls", 40, "");
        check(onFour, "busy match on 4 processors, whole frame, median", "frame", 8, " ms");
        check(onFour, "busy match on 4 processors, 99th percentile", "slow frame", 12, " ms");
        const auto [scene, work] = Worst(onFour.at("processor time per frame"));
        Table::Note("  processor time per frame, all threads", work, " ms", "worst map: " + scene);

        // Taken from the first run and not from the one on four processors, because the large map
        // was played without that limit too. Work that grew with the cells would give 4, so the
        // limit of 2 asks for clearly less.
        const double small = byFigure.at("all but drawing").at("Melee");
        table.Check("a map with 4x the cells, everything but drawing", large.at("all but drawing") / small, 2,
                    "x", fmt::format("{:.3f} ms against {:.3f} ms", large.at("all but drawing"), small));
    }

    void FirstUse() {
        Figures worstFrames = Process({{kTimedClient, "first-use"}, {kColdShaderCache}}).AwaitFigures();
        const double opening = worstFrames.at("opening");
        // Taken out before Worst looks, or a slow opening could pass for the worst first use. It
        // is noted on its own below.
        worstFrames.erase("opening");
        const auto [use, frame] = Worst(worstFrames);
        table.Check("worst frame at first use of a blast, skill or box", frame, 33, " ms",
                    use + "; cold shader cache");
        Table::Note("  worst frame as that match opens", opening, " ms");
    }

    void KeyToSocket() {
        const double frames = Worst(Process({{kTimedClient, "key-to-socket"}}).AwaitFigures()).second;
        table.Check("key event to bytes on the socket, in frames", frames, 1, "",
                    "worst of walk, turn, stop, bomb, skill");
    }

    void Idle() {
        // The server has long been running, so it needs no time to settle. This must come before
        // Echo, which puts 200 players on the same server.
        Table::Note("idle server, share of a core", IdlePercent(server, {}), " %");
        Table::Note("idle menu, share of a core", IdlePercent(Process(Game()), std::chrono::seconds(3)), " %",
                    "the name form");
    }

    // Inside this class the name means this method, so the struct has to be written bench::Echo.
    void Echo() {
        // The game port is what follows the last space of `ports`; the space itself is taken
        // along, and std::stoi skips it.
        const std::vector<bench::Echo> echoes =
            MeasureEchoes(std::stoi(ports.substr(ports.rfind(' '))), TILEBANG_RESOURCE_DIR);
        std::vector<double> times;
        for (const auto& echo : echoes) times.push_back(echo.milliseconds);
        table.Check("server echo with 200 players, 99th percentile", Percentile(times, 0.99), 5, " ms",
                    fmt::format("median {:.2f} ms of {}", Median(times), times.size()));
        const auto refused = std::ranges::count_if(echoes, &bench::Echo::refused);
        // The limit is 0, so a single refusal fails the check. The count from the server's log
        // stands beside it for comparison.
        table.Check("moves refused in the echo", static_cast<double>(refused), 0, "",
                    fmt::format("\"move refused\" in {} lines of the server's log",
                                server.CountLines("move refused")));
    }

    // The order of these members matters: the server needs the folder, and `ports` needs the
    // server's output. They are destroyed in reverse, so the server goes before its folder.
    TemporaryFolder folder;
    // Port 0 lets the kernel choose free ports, so nothing clashes with another server on this
    // machine. The numbers are known only from what the server prints.
    Process server{
        {{"tilebang-server", "--http-port", "0", "--game-port", "0", "--data-dir", folder.Path()}}};
    /// "<address service's host:port>, game port <game port>"
    std::string ports = server.AwaitText("listening on ");
    // The yardstick for the ratios of memory, measured once while the server is already up.
    Figures bare = Process({{kBareWindow}}).AwaitFigures();
    Table table;
};

}  // namespace
}  // namespace bench

int main() try {
    double load = 0;
    getloadavg(&load, 1);
    fmt::print("1280x720 under Xvfb on the software rasteriser; {} cores, load average {:.1f}\n\n",
               std::thread::hardware_concurrency(), load);
    // The exit status tells a script whether all limits held. An exception gives the same failure
    // status, with its message on stderr.
    return bench::Report().Run() ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return EXIT_FAILURE;
}
