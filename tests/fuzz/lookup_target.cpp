#include <atomic>
#include <cerrno>
#include <chrono>

#include <dlfcn.h>
#include <netdb.h>
#include <netinet/in.h>

#include "data/local_storage.h"
#include "fuzz/targets.h"
#include "fuzz/watched_client.h"
#include "services/msg_box.h"
#include "support/scripted_server.h"

// Replies and stored settings name hosts, which must not be visited. For every target, these two take the
// place of the C library's functions: no name is found, and only the scripted web services can be reached.

namespace {

std::atomic<int> webPort = 0;

template <class Function>
Function* Original(Function* /*ours*/, const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int getaddrinfo(const char* name, const char* service, const addrinfo* hints, addrinfo** found) {
    addrinfo numeric = hints ? *hints : addrinfo{};
    numeric.ai_flags |= AI_NUMERICHOST;
    return Original(getaddrinfo, "getaddrinfo")(name, service, &numeric, found);
}

extern "C" int connect(int socket, const sockaddr* address, socklen_t size) {
    const auto* peer = reinterpret_cast<const sockaddr_in*>(address);
    const bool scripted = address->sa_family == AF_INET && ntohl(peer->sin_addr.s_addr) == INADDR_LOOPBACK &&
                          ntohs(peer->sin_port) == webPort;
    if (scripted) return Original(connect, "connect")(socket, address, size);
    errno = ECONNREFUSED;
    return -1;
}

namespace fuzz {
namespace {

/// Text that starts like an object is put into Base64 first, as an honest service does.
ScriptedServer::WebReply ReplyOf(std::string_view text) {
    if (text.starts_with('{')) return ScriptedServer::WebReply::Json(std::string(text));
    return {.body = std::string(text)};
}

}  // namespace

void PlayLookup(std::string_view input) {
    WatchedClient client;
    ScriptedServer services(client);
    const std::string address = services.WebAddress();
    webPort = std::stoi(address.substr(address.find(':') + 1));

    const std::size_t lineEnd = std::min(input.find('\n'), input.size());
    services.addressReplies.push_back(ReplyOf(input.substr(0, lineEnd)));
    services.gateReplies.push_back(ReplyOf(input.substr(std::min(lineEnd + 1, input.size()))));
    LocalStorage::SetDefaultServerAddress(address);
    client.Launch(address);

    // No game server can be reached, so every lookup ends in a box.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!engine::FindComponent<UIMsgBox>()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the player is told nothing");
        services.Serve();
        client.RunFrames();
    }
    client.Paint();
    client.TapKey(engine::Key::Enter);
    client.Finish();
}

}  // namespace fuzz
