#pragma once

#include "server/rules/tuning.h"

namespace server {

/// How long a request was on its way to the server, as far as the pings of its client can tell, counted from
/// the fastest that its link has ever been: at least `least`, most likely `likely`, at most `most`. All zero
/// for a client whose clock is not known, as if each request had been sent as it arrived.
struct Transit {
    Time least{};
    Time likely{};
    Time most{};
};

}  // namespace server
