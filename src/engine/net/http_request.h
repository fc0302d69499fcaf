#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

/// One GET over http or https that never blocks. Destroying it cancels it. In a routine:
///
///     HttpRequest request(url, 3s);
///     while (!request.Poll()) co_await NextFrame{};
class HttpRequest {
public:
    static constexpr std::size_t kLongestBody = std::size_t{1} << 20;

    /// `timeout` is real time, for the whole request.
    HttpRequest(const std::string& url, std::chrono::milliseconds timeout);
    ~HttpRequest();

    /// Moves the request on, and returns whether it is over.
    bool Poll();

    /// No whole answer came: a bad address, no connection, the time-out, or too long a body. An answer with
    /// any HTTP status is no network error.
    bool IsNetworkError() const { return !error.empty(); }
    /// Why, in words: refused, no route, a name that does not resolve, no answer in time, and so on.
    const std::string& Error() const { return error; }
    /// "host:port" of the last URL tried, redirects followed, once the request is over; the URL itself when
    /// it names no host.
    const std::string& Address() const { return address; }
    /// Empty after a network error.
    const std::string& Body() const { return body; }

private:
    class Transfer;

    std::string body;
    std::string error;
    std::string address;
    /// Null once the request is over.
    std::unique_ptr<Transfer> transfer;
};

}  // namespace engine
