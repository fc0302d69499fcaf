/*
 * Charges registrations and log lines to token buckets kept by household, making an entry the
 * first time a household is named. Tidy reports the lines that were refused, then drops the idle
 * entries.
 */
#include "server/net/quotas.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace server {
namespace {

/// A household may write this many seconds' worth of lines in one go, as a family logging in at once.
constexpr int kLogBurstSeconds = 3;

}  // namespace

bool Quotas::TakeRegistration(const std::string& household, Time now) {
    const int size = std::max(limits.registrationsPerMinute, 1);
    // At 6 a minute, six may come at once, and then one every 10 s.
    return households[household].registrations.Take(now, size, Time(1min) / size);
}

bool Quotas::TakeLogLine(const std::string& household, Time now) {
    return TakeLogLine(households[household], now);
}

bool Quotas::TakeLogLine(Household& household, Time now) const {
    const int perSecond = std::max(limits.logLinesPerSecond, 1);
    if (household.lines.Take(now, perSecond * kLogBurstSeconds, Time(1s) / perSecond)) return true;
    ++household.linesLeftOut;
    return false;
}

void Quotas::Tidy(Time now) {
    for (auto& [name, household] : households) {
        if (!household.linesLeftOut) continue;
        const int leftOut = std::exchange(household.linesLeftOut, 0);
        if (TakeLogLine(household, now)) {
            spdlog::warn("{} more lines about peers from {} left out", leftOut, name);
        } else {
            // The refused attempt has counted itself, so the old number is put back: 7 stays 7
            // instead of 1.
            household.linesLeftOut = leftOut;
        }
    }
    // An entry with both buckets full again acts like a new one, so dropping it changes no answer.
    std::erase_if(households, [now](const auto& entry) {
        const Household& household = entry.second;
        return household.registrations.fullAt <= now && household.lines.fullAt <= now &&
               !household.linesLeftOut;
    });
}

}  // namespace server
