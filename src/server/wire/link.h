#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

#include "server/wire/frame.h"

namespace server {

/// Bytes that may wait for one client before it counts as having stopped reading.
constexpr std::size_t kMaxBacklog = 256 * 1024;

/// The way to one client, whatever carries the bytes.
class Link {
public:
    virtual ~Link() = default;

    bool IsOpen() const { return open; }
    /// Whether a line about this peer may go to the log now. The peers of one address share a few a second.
    virtual bool MayLog() { return true; }

    void Send(const Frame& frame) {
        if (open) Write(EncodeFrame(frame, Sender::Server));
    }
    void Send(protoPB::EClientMsg command, const Message& message) { Send(MessageFrame(command, message)); }

    /// Nothing more is sent or acted on. The link and its session live until the caller has returned,
    /// so a room may close a link in the middle of a broadcast.
    void Close(std::string_view reason) {
        if (std::exchange(open, false)) OnClose(reason);
    }

private:
    virtual void Write(std::string_view bytes) = 0;
    virtual void OnClose(std::string_view reason) = 0;

    bool open = true;
};

}  // namespace server
