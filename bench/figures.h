#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration time) {
    return std::chrono::duration<double, std::milli>(time).count();
}

/// The sample that `share` of all samples do not exceed. With no samples it throws.
inline double Percentile(std::vector<double> samples, double share) {
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(samples.size()));
    return samples.at(std::min(rank, samples.size() - 1));
}

inline double Median(const std::vector<double>& samples) {
    return Percentile(samples, 0.5);
}

/// The most that this process has had resident, in MiB.
inline double PeakMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word && word != "VmHWM:";) {
    }
    double kibibytes = 0;
    status >> kibibytes;
    return kibibytes / 1024;
}

/// Used so far by all the threads of this process.
inline double CpuMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

/// How a measuring process hands a figure to the report: a line of its standard output.
inline void PrintFigure(const std::string& name, double value) {
    std::printf("%f %s\n", value, name.c_str());
}

}  // namespace bench
