/*
 * Lists the addresses of the network devices, checks an address against that list, and reads the
 * system's default for IPv6 sockets. The list is gathered anew on each call, so a device that
 * comes or goes is noticed by the next one.
 */
#include "engine/platform/own_addresses.h"

#include <algorithm>
#include <cstring>

#include <ifaddrs.h>
#include <netinet/in.h>

#include "engine/platform/proc_files.h"

namespace engine {

std::vector<IpAddress> OwnAddresses() {
    std::vector<IpAddress> addresses;
    ifaddrs* devices = nullptr;
    if (getifaddrs(&devices) != 0) return addresses;
    for (const ifaddrs* device = devices; device; device = device->ifa_next) {
        // A device without an address is listed with a null pointer here.
        if (!device->ifa_addr) continue;
        IpAddress address;
        if (device->ifa_addr->sa_family == AF_INET) {
            const auto* ip = reinterpret_cast<const sockaddr_in*>(device->ifa_addr);
            std::memcpy(address.bytes.data(), &ip->sin_addr, 4);
        } else if (device->ifa_addr->sa_family == AF_INET6) {
            const auto* ip = reinterpret_cast<const sockaddr_in6*>(device->ifa_addr);
            if (IN6_IS_ADDR_LINKLOCAL(&ip->sin6_addr)) continue;
            address.v6 = true;
            std::memcpy(address.bytes.data(), &ip->sin6_addr, 16);
        } else {
            continue;
        }
        // Two devices may share an address, which is then listed once.
        if (std::find(addresses.begin(), addresses.end(), address) == addresses.end())
            addresses.push_back(address);
    }
    freeifaddrs(devices);
    return addresses;
}

bool IsOwnAddress(const IpAddress& address) {
    // Answered before the devices are asked, so loopback counts even if they cannot be listed.
    if (address.IsLoopback()) return true;
    const std::vector<IpAddress> own = OwnAddresses();
    return !address.IsAny() && std::find(own.begin(), own.end(), address) != own.end();
}

bool IPv6SocketsListenOnIPv6Only() {
    const auto setting = ReadProcFile("/proc/sys/net/ipv6/bindv6only", 16);
    // Only a leading 0 means that IPv6 sockets take IPv4 too; an empty file counts as yes.
    return !setting || !setting->starts_with('0');
}

}  // namespace engine
