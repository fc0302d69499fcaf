#pragma once

#include <map>
#include <string>

#include "server/net/limits.h"
#include "server/rooms/bucket.h"

namespace server {

/// What each household has done lately, against the limits that outlast a connection.
class Quotas {
public:
    explicit Quotas(const Limits& limits) : limits(limits) {}

    /// Counts an account opened from there, or false if the household has opened enough for now.
    bool TakeRegistration(const std::string& household, Time now);
    /// Whether a line about a peer there may go to the log now. Lines left out are counted.
    bool TakeLogLine(const std::string& household, Time now);
    /// Logs how many lines were left out, and forgets the households that are back to full quotas.
    void Tidy(Time now);

private:
    struct Household {
        Bucket registrations;
        Bucket lines;
        int linesLeftOut = 0;
    };

    bool TakeLogLine(Household& household, Time now) const;

    const Limits limits;
    std::map<std::string, Household> households;
};

}  // namespace server
