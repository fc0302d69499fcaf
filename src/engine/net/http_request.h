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
    const std::string& Error() const { return error; }
    /// Empty after a network error.
    const std::string& Body() const { return body; }

private:
    class Transfer;

    std::string body;
    std::string error;
    /// Null once the request is over.
    std::unique_ptr<Transfer> transfer;
};

}  // namespace engine
