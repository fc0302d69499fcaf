#include "engine/platform/listening_sockets.h"

#include <array>
#include <cstring>
#include <string>

#include <dirent.h>
#include <unistd.h>

#include "engine/platform/proc_files.h"

namespace engine {

namespace {

/// As the kernel marks a listening socket's state.
constexpr std::string_view kListening = "0A";
/// More descriptors than a process may hold by default; what a process holds past them is not looked at.
constexpr int kMostDescriptors = 1 << 20;

/// "0100007F:2329": the address as 32-bit words in the machine's own order, each in 8 hexadecimal digits.
std::optional<ListeningSocket> SocketAt(std::string_view field, bool v6) {
    const std::size_t words = v6 ? 4 : 1;
    if (field.size() != words * 8 + 5 || field[words * 8] != ':') return std::nullopt;
    ListeningSocket socket;
    socket.address.v6 = v6;
    for (std::size_t word = 0; word < words; ++word) {
        const auto value = WholeNumber<std::uint32_t>(field.substr(word * 8, 8), 16);
        if (!value) return std::nullopt;
        std::memcpy(socket.address.bytes.data() + word * 4, &*value, 4);
    }
    const auto port = WholeNumber<std::uint16_t>(field.substr(words * 8 + 1), 16);
    if (!port) return std::nullopt;
    socket.port = *port;
    return socket;
}

/// The inodes of the sockets among the process's descriptors, or none if they cannot be read.
std::optional<std::set<std::uint64_t>> SocketInodes(int process) {
    const std::string folder = "/proc/" + std::to_string(process) + "/fd";
    DIR* descriptors = opendir(folder.c_str());
    if (!descriptors) return std::nullopt;
    std::set<std::uint64_t> inodes;
    int seen = 0;
    for (const dirent* entry = readdir(descriptors); entry && ++seen < kMostDescriptors;
         entry = readdir(descriptors)) {
        std::array<char, 64> target{};
        const std::string link = folder + '/' + entry->d_name;
        const ssize_t size = readlink(link.c_str(), target.data(), target.size() - 1);
        // "socket:[12345]"
        const std::string_view text(target.data(), size > 0 ? size : 0);
        if (!text.starts_with("socket:[") || !text.ends_with(']')) continue;
        if (const auto inode = WholeNumber<std::uint64_t>(text.substr(8, text.size() - 9), 10))
            inodes.insert(*inode);
    }
    closedir(descriptors);
    return inodes;
}

}  // namespace

std::vector<ListeningSocket> ListeningSocketsIn(std::string_view table, bool v6,
                                                const std::set<std::uint64_t>& inodes) {
    std::vector<ListeningSocket> sockets;
    while (!table.empty()) {
        // "sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode ..."
        const std::vector<std::string_view> words = WordsOf(NextLine(table), 10);
        if (words.size() < 10 || words[3] != kListening) continue;
        const auto inode = WholeNumber<std::uint64_t>(words[9], 10);
        if (!inode || !inodes.contains(*inode)) continue;
        if (const auto socket = SocketAt(words[1], v6)) sockets.push_back(*socket);
    }
    return sockets;
}

std::optional<std::vector<ListeningSocket>> ListeningSocketsOf(int process) {
    const auto inodes = SocketInodes(process);
    if (!inodes) return std::nullopt;
    std::vector<ListeningSocket> sockets;
    if (inodes->empty()) return sockets;
    // The tables are of the reader's network, which is the process's where it can see the process's sockets.
    const std::string root = "/proc/" + std::to_string(process) + "/net/";
    for (const bool v6 : {false, true}) {
        const auto table = ReadProcFile(root + (v6 ? "tcp6" : "tcp"));
        if (!table) continue;
        const auto found = ListeningSocketsIn(*table, v6, *inodes);
        sockets.insert(sockets.end(), found.begin(), found.end());
    }
    return sockets;
}

}  // namespace engine
