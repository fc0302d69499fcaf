#pragma once

#include <string>
#include <vector>

namespace bench {

struct Echo {
    /// From the report's sending to its sender reading the server's relay of it.
    double milliseconds;
    /// The server relayed another place than the one reported.
    bool refused;
};

/// Has 200 players in 25 matches walk on their starting cells, each reporting every 100 ms as the client
/// does, to the server on a loopback port.
std::vector<Echo> MeasureEchoes(int gamePort, const std::string& resourceDir);

}  // namespace bench
