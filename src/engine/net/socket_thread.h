#pragma once

// Private to this folder, because it brings in Asio.

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/address.hpp>
#include <asio/post.hpp>

namespace engine {

/// The thread on which everything of one socket happens. An exception in a handler is logged.
class SocketThread {
public:
    using Addresses = std::vector<asio::ip::address>;
    /// `addresses` is not empty unless there is an error.
    using LookupCompletion = std::function<void(std::error_code error, const Addresses& addresses)>;

    SocketThread();
    ~SocketThread() { Stop(); }

    asio::io_context& Context() { return context; }

    template <class Handler>
    void Post(Handler handler) {
        asio::post(context, std::move(handler));
    }

    /// Finds the addresses of either IP version, and runs `done` on this thread. One lookup at a time.
    void LookUp(std::string host, LookupCompletion done);

    /// No handler starts after this. From another thread, it also waits for one that is running.
    void Stop();

private:
    struct Mailbox;

    asio::io_context context;
    std::shared_ptr<Mailbox> mailbox;
    std::thread thread;
};

}  // namespace engine
