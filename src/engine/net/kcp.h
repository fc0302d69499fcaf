#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct KcpOptions {
    /// Resend sooner, and back off less, when an acknowledgement is late.
    bool noDelay = false;
    /// The least time between two rounds of sending.
    std::chrono::milliseconds interval{100};
    /// Resend a message at once when this many acknowledgements have skipped it; 0 for never.
    int fastResend = 0;
    /// Start with one message in flight, and narrow the window again at each loss.
    bool congestionControl = true;
    /// In messages.
    std::uint16_t sendWindow = 32;
    std::uint16_t receiveWindow = 32;
};

/// Reliable, ordered messages over datagrams that may be lost, repeated or reordered. It owns no socket and
/// no clock, and belongs to one thread. Both ends must be this class: the datagram layout is our own.
class Kcp {
public:
    using Output = std::function<void(std::string_view datagram)>;

    /// A message travels in one datagram.
    static constexpr std::size_t kLongestMessage = 1200;

    Kcp(std::uint32_t conversation, KcpOptions options, Output output);

    std::uint32_t Conversation() const { return conversation; }
    const KcpOptions& Options() const { return options; }

    /// Queues a message for the next Update. A longer one than kLongestMessage throws.
    void Send(std::string message);
    /// The next message from the peer, if it has come.
    std::optional<std::string> Receive();

    /// Takes a datagram from the peer, never from within `output`. One that is malformed or of another
    /// conversation is ignored.
    void Input(std::string_view datagram);
    /// Sends whatever is due. `now` is any steady clock.
    void Update(std::chrono::milliseconds now);

private:
    enum class Kind : std::uint32_t { Message, Acknowledgement };

    struct InFlight {
        std::string message;
        std::chrono::milliseconds resendAt{};
        std::chrono::milliseconds patience{};
        int skips = 0;
    };

    void Emit(Kind kind, std::uint32_t number, std::string_view message = {}) const;
    void Accept(std::uint32_t number, std::string_view message);
    void Acknowledged(std::uint32_t number);
    void ResendLost(std::chrono::milliseconds now);
    void SendWaiting(std::chrono::milliseconds now);

    std::uint32_t conversation;
    KcpOptions options;
    Output output;
    std::chrono::milliseconds nextRound = std::chrono::milliseconds::min();

    std::deque<std::string> waiting;
    std::map<std::uint32_t, InFlight> inFlight;
    std::uint32_t nextToSend = 0;
    std::uint32_t window;

    std::map<std::uint32_t, std::string> arrived;
    std::vector<std::uint32_t> toAcknowledge;
    std::uint32_t nextToReceive = 0;
};

}  // namespace engine
