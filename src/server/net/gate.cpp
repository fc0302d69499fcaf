#include "server/net/gate.h"

#include <cerrno>
#include <system_error>

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

namespace server {
namespace {

using namespace std::chrono_literals;

int Bind(httplib::Server& http, const std::string& address, int port) {
    // The library's default, SO_REUSEPORT, would let a second server share the port unnoticed.
    http.set_socket_options([](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    if (port == 0) {
        if (const int chosen = http.bind_to_any_port(address); chosen > 0) return chosen;
    } else if (http.bind_to_port(address, port)) {
        return port;
    }
    const std::string reason = std::generic_category().message(errno);
    throw std::runtime_error(fmt::format("cannot listen on {} port {} for HTTP: {}", address, port, reason));
}

/// Both services answer with a JSON object in Base64.
void Reply(httplib::Response& response, const nlohmann::json& object) {
    const std::string json = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string text(sodium_base64_encoded_len(json.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(json.data()),
                      json.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();
    response.set_content(text, "text/plain");
}

bool IsIpv6(const std::string& host) {
    return host.find(':') != std::string::npos;
}

}  // namespace

Gate::Gate(const std::string& address, int httpPort, int gamePort, const GateNotices& notices)
    : http(std::make_unique<httplib::Server>()), port(Bind(*http, address, httpPort)) {
    const auto hostFor = [notices](const httplib::Request& request) {
        return notices.advertise.empty() ? request.local_addr : notices.advertise;
    };
    http->Get("/api/ServerAddress\\.php", [this, hostFor](const auto& request, auto& response) {
        const std::string host = hostFor(request);
        Reply(response, {{"server", fmt::format("{}:{}", IsIpv6(host) ? "[" + host + "]" : host, port)}});
    });
    http->Get("/gate", [=](const auto& request, auto& response) {
        const std::string host = hostFor(request);
        Reply(response, {{"server", IsIpv6(host) ? host + "&ipv6" : host},
                         {"port", std::to_string(gamePort)},
                         {"maintain", notices.maintain},
                         {"newver", notices.newVersionUrl}});
    });
    // An idle peer holds one of few threads, and the server's exit, for no longer than this.
    http->set_keep_alive_max_count(1);
    http->set_keep_alive_timeout(2);
    http->set_read_timeout(2s);
    http->set_payload_max_length(0);
    serving = std::async(std::launch::async, [this] { http->listen_after_bind(); });
}

Gate::~Gate() {
    // Stopping does nothing until the thread has begun to listen.
    while (!http->is_running() && serving.wait_for(1ms) != std::future_status::ready) {
    }
    http->stop();
    serving.wait();
}

}  // namespace server
