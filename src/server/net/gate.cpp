#include "server/net/gate.h"

#include <atomic>
#include <list>
#include <map>
#include <thread>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

namespace server {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
using boost::asio::ip::tcp;

/// A client's request is a line and a few fields, some hundred bytes.
constexpr std::size_t kMaxRequestHead = 4096;
constexpr auto kRetryAccept = std::chrono::milliseconds(100);

/// Both services answer with a JSON object in Base64.
std::string Encoded(const nlohmann::json& object) {
    const std::string json = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string text(sodium_base64_encoded_len(json.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(json.data()),
                      json.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();
    return text;
}

bool IsIpv6(const std::string& host) {
    return host.find(':') != std::string::npos;
}

/// An IPv4 peer of a socket bound to both families reaches it at a mapped IPv6 address; it is told the
/// IPv4 one, which it can reach whether or not its own system has IPv6.
std::string HostName(const boost::asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

/// Under which keys the limits count a peer.
struct Keys {
    std::string household;
    std::string network;  ///< Which holds the household.
};

Keys KeysOf(boost::asio::ip::address address, const Limits& limits) {
    if (limits.countAs) address = boost::asio::ip::make_address(limits.countAs(address.to_string()));
    if (address.is_v4()) {
        const auto bytes = address.to_v4().to_bytes();
        return {HouseholdOf(bytes), NetworkOf(bytes)};
    }
    const auto bytes = address.to_v6().to_bytes();
    return {HouseholdOf(bytes), NetworkOf(bytes)};
}

class Exchange;

}  // namespace

class GateService {
public:
    GateService(const std::string& address, int httpPort, int gamePort, const GateNotices& notices,
                const Limits& limits)
        : gamePort(gamePort), notices(notices), limits(limits), acceptor(io) {
        tcp::endpoint endpoint;
        beast::error_code error;
        const auto found = tcp::resolver(io).resolve(address, std::to_string(httpPort), error);
        if (!error) endpoint = found->endpoint();
        // Without reuse, a restart would wait for the last run's closed connections to time out.
        if (!error) acceptor.open(endpoint.protocol(), error);
        if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        if (!error) acceptor.bind(endpoint, error);
        if (!error) acceptor.listen(tcp::socket::max_listen_connections, error);
        if (error) {
            throw std::runtime_error(
                fmt::format("cannot listen on {} port {} for HTTP: {}", address, httpPort, error.message()));
        }
        port = acceptor.local_endpoint().port();
        host = acceptor.local_endpoint().address().to_string();
        Accept();
        thread = std::thread([this] { io.run(); });
    }

    ~GateService() {
        io.stop();
        thread.join();
    }

    void Accept();
    void Admit(tcp::socket socket);
    std::string Answer(const http::request<http::empty_body>& request, const std::string& localHost) const;
    void CloseOverdue();

    const int gamePort;
    const GateNotices notices;
    const Limits limits;
    int port = 0;
    /// The address listened on, as numbers: a name may stand for another address elsewhere.
    std::string host;
    /// Peers at once, by household, by network and in all. Only for the service's thread, but for the
    /// owner's look at whether any peer is there to be timed.
    std::map<std::string, int> peers;
    std::atomic<int> allPeers = 0;
    /// On the owner's clock, as last told, also while no peer was there to close: a new one begins then.
    std::atomic<Time> now{};
    /// Those under way, in the order in which they began.
    std::list<Exchange*> exchanges;
    boost::asio::io_context io;
    tcp::acceptor acceptor;
    boost::asio::steady_timer retry{io};
    std::thread thread;
};

namespace {

/// One request and its answer, after which the connection closes.
class Exchange : public std::enable_shared_from_this<Exchange> {
public:
    Exchange(GateService& service, tcp::socket socket, Keys keys)
        : service(service), stream(std::move(socket)), keys(std::move(keys)) {
        ++service.peers[this->keys.household];
        if (this->keys.network != this->keys.household) ++service.peers[this->keys.network];
        ++service.allPeers;
    }
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;
    ~Exchange() {
        service.exchanges.erase(place);
        --service.allPeers;
        for (const std::string& key : {keys.household, keys.network}) {
            if (--service.peers[key] == 0) service.peers.erase(key);
            if (keys.network == keys.household) break;
        }
    }

    /// One deadline for the whole exchange, however slowly the bytes come.
    bool IsOverdue() const { return service.now.load() >= began + service.limits.requestDeadline; }
    void Close() { stream.close(); }

    void Start() {
        parser.header_limit(kMaxRequestHead);
        parser.body_limit(0);
        http::async_read(stream, buffer, parser, [self = shared_from_this()](beast::error_code error, auto) {
            if (!error) self->Reply();
        });
    }

private:
    void Reply() {
        beast::error_code error;
        const auto local = stream.socket().local_endpoint(error);
        if (error) return;
        const auto& request = parser.get();
        const std::string body = service.Answer(request, HostName(local.address()));
        response.version(request.version());
        response.keep_alive(false);
        response.result(body.empty() ? http::status::not_found : http::status::ok);
        response.set(http::field::content_type, "text/plain");
        response.body() = body;
        response.prepare_payload();
        http::async_write(stream, response, [self = shared_from_this()](beast::error_code, auto) {
            beast::error_code ignored;
            self->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        });
    }

    GateService& service;
    beast::tcp_stream stream;
    beast::flat_buffer buffer{kMaxRequestHead};
    http::request_parser<http::empty_body> parser;
    http::response<http::string_body> response;
    Keys keys;
    const Time began = service.now.load();
    const std::list<Exchange*>::iterator place = service.exchanges.insert(service.exchanges.end(), this);
};

}  // namespace

void GateService::Accept() {
    acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
        if (!error) {
            Admit(std::move(socket));
            return Accept();
        }
        // Out of descriptors, say, which trying again at once would not mend.
        retry.expires_after(kRetryAccept);
        retry.async_wait([this](beast::error_code) { Accept(); });
    });
}

void GateService::Admit(tcp::socket socket) {
    beast::error_code error;
    const auto remote = socket.remote_endpoint(error);
    if (error) return;
    Keys keys = KeysOf(remote.address(), limits);
    const auto from = [&](const std::string& key) {
        const auto held = peers.find(key);
        return held == peers.end() ? 0 : held->second;
    };
    // Else closed at once: the peer sees its connection end, and may try again later.
    if (allPeers < limits.httpPeers && from(keys.household) < limits.httpPeersPerAddress &&
        from(keys.network) < limits.httpPeersPerAddress * limits.householdsPerNetwork)
        std::make_shared<Exchange>(*this, std::move(socket), std::move(keys))->Start();
}

std::string GateService::Answer(const http::request<http::empty_body>& request,
                                const std::string& localHost) const {
    if (request.method() != http::verb::get) return "";
    const std::string_view target(request.target().data(), request.target().size());
    const std::string_view path = target.substr(0, target.find('?'));
    const std::string host = notices.advertise.empty() ? localHost : notices.advertise;
    if (path == "/api/ServerAddress.php")
        return Encoded({{"server", fmt::format("{}:{}", IsIpv6(host) ? "[" + host + "]" : host, port)}});
    if (path == "/gate") {
        return Encoded({{"server", IsIpv6(host) ? host + "&ipv6" : host},
                        {"port", std::to_string(gamePort)},
                        {"maintain", notices.maintain},
                        {"newver", notices.newVersionUrl}});
    }
    return "";
}

void GateService::CloseOverdue() {
    // A closed one is gone once its handler has run, which is after this.
    for (Exchange* exchange : exchanges) {
        if (!exchange->IsOverdue()) break;
        exchange->Close();
    }
}

Gate::Gate(const std::string& address, int httpPort, int gamePort, const GateNotices& notices,
           const Limits& limits)
    : service(std::make_unique<GateService>(address, httpPort, gamePort, notices, limits)),
      port(service->port),
      host(service->host) {}

Gate::~Gate() = default;

void Gate::AdvanceTo(Time now) {
    // The owner may look far more often than its clock moves.
    if (now == std::exchange(told, now)) return;
    service->now = now;
    // One that begins after this look begins at `now`, so it is overdue at a later step, which sees it.
    if (service->allPeers == 0) return;
    ++wakes;
    boost::asio::post(service->io, [&service = *service] { service.CloseOverdue(); });
}

}  // namespace server
