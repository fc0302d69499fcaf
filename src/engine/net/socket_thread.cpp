#include "engine/net/socket_thread.h"

#include <mutex>

#include <asio/executor_work_guard.hpp>
#include <asio/ip/tcp.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

SocketThread::Addresses Resolve(const std::string& host, std::error_code& error) {
    if (host.empty()) {
        error = asio::error::host_not_found;
        return {};
    }
    asio::io_context context;
    asio::ip::tcp::resolver resolver(context);
    SocketThread::Addresses addresses;
    // The default flags would drop the loopback addresses of a machine that is offline.
    for (const auto& entry : resolver.resolve(host, "0", asio::ip::tcp::resolver::numeric_service, error)) {
        addresses.push_back(entry.endpoint().address());
    }
    return addresses;
}

}  // namespace

/// The system's name lookup cannot be cancelled and may take many seconds, so nobody waits for its thread.
/// That thread shares nothing but this, through which it finds out whether its answer is still wanted.
struct SocketThread::Mailbox {
    std::mutex mutex;
    SocketThread* owner = nullptr;
    LookupCompletion done;
};

SocketThread::SocketThread() : mailbox(std::make_shared<Mailbox>()) {
    mailbox->owner = this;
    thread = std::thread([this] {
        const auto keepRunning = asio::make_work_guard(context);
        while (!context.stopped()) LogExceptions([&] { context.run(); });
    });
}

void SocketThread::LookUp(std::string host, LookupCompletion done) {
    {
        const std::lock_guard lock(mailbox->mutex);
        if (!mailbox->owner) return;
        mailbox->done = std::move(done);
    }
    std::thread([box = mailbox, host = std::move(host)] {
        std::error_code error;
        const Addresses addresses = Resolve(host, error);
        const std::lock_guard lock(box->mutex);
        if (box->owner) box->owner->Post([=, done = std::move(box->done)] { done(error, addresses); });
    }).detach();
}

void SocketThread::Stop() {
    {
        const std::lock_guard lock(mailbox->mutex);
        mailbox->owner = nullptr;
        mailbox->done = nullptr;
    }
    context.stop();
    if (!context.get_executor().running_in_this_thread() && thread.joinable()) thread.join();
}

}  // namespace engine
