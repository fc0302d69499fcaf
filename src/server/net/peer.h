#pragma once

#include <map>
#include <string>

namespace server {

/// Who is at the other end, as far as the network can tell.
struct Peer {
    std::string name;       ///< For the log.
    std::string household;  ///< Under which the limits count it.
    std::string network;    ///< Which holds the household, and is counted too.
};

/// Peers of one kind, by household, by network and in all, kept current as each comes and goes, so that a
/// check against the limits costs the same however many there are.
class PeerCount {
public:
    void Add(const Peer& peer);
    void Remove(const Peer& peer);

    /// Why one more from the peer's household would be too many, "in all" or "from there", or null. A network
    /// holds `householdsPerNetwork` households' worth.
    const char* Excess(const Peer& peer, int inAll, int perHousehold, int householdsPerNetwork) const;

private:
    int From(const std::string& key) const;

    int all = 0;
    std::map<std::string, int> from;  ///< Holds no zero, so it forgets those who have gone.
};

}  // namespace server
