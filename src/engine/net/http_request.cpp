#include "engine/net/http_request.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include <curl/curl.h>
#include <fmt/format.h>

namespace engine {
namespace {

constexpr long kMostRedirects = 5;

/// At the first request, to keep it out of the time to the first frame.
void InitCurlOnce() {
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) throw std::runtime_error(curl_easy_strerror(result));
}

/// No proxy can reach this machine's loopback. Setting the list replaces the user's, so that is added.
std::string HostsWithoutProxy() {
    const char* chosen = std::getenv("no_proxy");
    if (!chosen) chosen = std::getenv("NO_PROXY");
    const std::string list = chosen ? chosen : "";
    return list == "*" ? list : "localhost,127.0.0.0/8,::1," + list;
}

std::size_t AppendToBody(char* bytes, std::size_t, std::size_t count, void* context) {
    auto& body = *static_cast<std::string*>(context);
    if (body.size() + count > HttpRequest::kLongestBody) return CURL_WRITEFUNC_ERROR;
    body.append(bytes, count);
    return count;
}

std::string InWords(std::chrono::milliseconds time) {
    return time.count() % 1000 == 0 ? fmt::format("{} s", time.count() / 1000)
                                    : fmt::format("{} ms", time.count());
}

/// "host:port" of `url`, with the scheme's port when it names none; `url` itself when it names no host.
std::string HostAndPort(const std::string& url) {
    const std::unique_ptr<CURLU, void (*)(CURLU*)> parsed{curl_url(), curl_url_cleanup};
    char* host = nullptr;
    char* port = nullptr;
    std::string address = url;
    if (parsed && curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(parsed.get(), CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
        address = fmt::format("{}:{}", host, port);
    }
    curl_free(host);
    curl_free(port);
    return address;
}

}  // namespace

class HttpRequest::Transfer {
public:
    Transfer(const std::string& url, std::chrono::milliseconds timeout, std::string& body)
        : timeout(timeout) {
        if (!multi || !easy) throw std::bad_alloc();
        Set(CURLOPT_URL, url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMostRedirects);
        Set(CURLOPT_NOPROXY, HostsWithoutProxy().c_str());
        Set(CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
        Set(CURLOPT_NOSIGNAL, 1L);
        // Without this, a time-out or a cancellation waits for a name lookup that is still running.
        Set(CURLOPT_QUICK_EXIT, 1L);
        Set(CURLOPT_WRITEFUNCTION, AppendToBody);
        Set(CURLOPT_WRITEDATA, &body);
        curl_multi_add_handle(multi.get(), easy.get());
    }

    ~Transfer() { curl_multi_remove_handle(multi.get(), easy.get()); }

    /// The outcome, once there is one.
    std::optional<CURLcode> Advance() {
        int count = 0;
        if (curl_multi_perform(multi.get(), &count) != CURLM_OK) return CURLE_FAILED_INIT;
        const CURLMsg* finished = curl_multi_info_read(multi.get(), &count);
        return finished ? std::optional(finished->data.result) : std::nullopt;
    }

    /// Where the last connection went, after any redirects.
    std::string Address() const {
        char* url = nullptr;
        curl_easy_getinfo(easy.get(), CURLINFO_EFFECTIVE_URL, &url);
        return HostAndPort(url ? url : "");
    }

    /// Why `outcome` brought no answer, as a player could act on it.
    std::string Reason(CURLcode outcome) const {
        long osError = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_OS_ERRNO, &osError);
        curl_off_t connected = 0;
        curl_easy_getinfo(easy.get(), CURLINFO_CONNECT_TIME_T, &connected);
        switch (outcome) {
            case CURLE_COULDNT_RESOLVE_HOST: return "its name does not resolve";
            case CURLE_COULDNT_CONNECT:
                if (osError == ECONNREFUSED) return "the connection was refused";
                if (osError == ENETUNREACH || osError == EHOSTUNREACH) return "there is no route to it";
                break;
            case CURLE_OPERATION_TIMEDOUT:
                return connected > 0 ? "it took the connection but gave no answer within " + InWords(timeout)
                                     : "no connection within " + InWords(timeout);
            case CURLE_GOT_NOTHING:
            case CURLE_RECV_ERROR: return "it hung up without an answer";
            case CURLE_WRITE_ERROR: return "the answer is too long";
            default: break;
        }
        return curl_easy_strerror(outcome);
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        curl_easy_setopt(easy.get(), option, value);
    }

    std::chrono::milliseconds timeout;
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi{curl_multi_init(), curl_multi_cleanup};
    std::unique_ptr<CURL, void (*)(CURL*)> easy{curl_easy_init(), curl_easy_cleanup};
};

HttpRequest::HttpRequest(const std::string& url, std::chrono::milliseconds timeout) {
    InitCurlOnce();
    transfer = std::make_unique<Transfer>(url, timeout, body);
}

HttpRequest::~HttpRequest() = default;

bool HttpRequest::Poll() {
    if (!transfer) return true;
    const auto outcome = transfer->Advance();
    if (!outcome) return false;

    address = transfer->Address();
    if (*outcome != CURLE_OK) {
        error = transfer->Reason(*outcome);
        body.clear();
    }
    transfer.reset();
    return true;
}

}  // namespace engine
