/*
 * Keeps running counts of peers in one map shared by household and network keys. Add raises them,
 * Remove must undo each Add, and Excess compares them with the limits.
 */
#include "server/net/peer.h"

namespace server {

void PeerCount::Add(const Peer& peer) {
    ++all;
    ++from[peer.household];
    if (peer.network != peer.household) ++from[peer.network];
}

void PeerCount::Remove(const Peer& peer) {
    --all;
    for (const std::string& key : {peer.household, peer.network}) {
        if (--from[key] == 0) from.erase(key);
        // Add counted such a peer once. A second pass would count it off twice: a 1 is erased,
        // then comes back as -1.
        if (peer.network == peer.household) break;
    }
}

const char* PeerCount::Excess(const Peer& peer, int inAll, int perHousehold, int householdsPerNetwork) const {
    if (all >= inAll) return "in all";
    if (From(peer.household) >= perHousehold || From(peer.network) >= perHousehold * householdsPerNetwork)
        return "from there";
    return nullptr;
}

int PeerCount::From(const std::string& key) const {
    const auto found = from.find(key);
    return found == from.end() ? 0 : found->second;
}

}  // namespace server
