/*
 * Turns unreliable datagrams into an ordered stream of messages by numbering, acknowledging and
 * resending them. Send only queues; Update, at most once per interval, emits the acknowledgements
 * owed, then overdue messages, then new ones as far as the window allows. Input sorts what the
 * peer sent: a message waits in `arrived` until Receive reaches its number, and an acknowledgement
 * takes its message out of `inFlight`.
 */
#include "engine/net/kcp.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

using namespace std::chrono_literals;

// A datagram is three little-endian words (conversation, kind, message number) and then the message.
constexpr std::size_t kWordSize = 4;
constexpr std::size_t kHeaderSize = 3 * kWordSize;

// How long to wait for an acknowledgement before sending a message again.
constexpr auto kShortPatience = 100ms;
constexpr auto kUsualPatience = 250ms;
constexpr auto kLongestPatience = 5000ms;

void AppendWord(std::string& datagram, std::uint32_t word) {
    for (std::size_t i = 0; i < kWordSize; ++i) datagram += static_cast<char>(word >> (8 * i));
}

// The caller checks the length first. Going through unsigned char keeps a byte of 0x80 or more
// from spreading its sign over the higher bits.
std::uint32_t WordAt(std::string_view datagram, std::size_t index) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < kWordSize; ++i) {
        word |= std::uint32_t{static_cast<unsigned char>(datagram[index * kWordSize + i])} << (8 * i);
    }
    return word;
}

}  // namespace

Kcp::Kcp(std::uint32_t conversation, KcpOptions options, Output output)
    : conversation(conversation),
      options(options),
      output(std::move(output)),
      window(options.congestionControl ? 1 : options.sendWindow) {}

void Kcp::Send(std::string message) {
    if (message.size() > kLongestMessage) throw std::length_error("the message does not fit in a datagram");
    waiting.push_back(std::move(message));
}

// A gap holds back whatever follows it: with 5 missing, 6 and 7 stay in `arrived` and this returns
// nothing until 5 comes.
std::optional<std::string> Kcp::Receive() {
    auto next = arrived.extract(nextToReceive);
    if (!next) return std::nullopt;
    ++nextToReceive;
    return std::move(next.mapped());
}

void Kcp::Input(std::string_view datagram) {
    if (datagram.size() < kHeaderSize || WordAt(datagram, 0) != conversation) return;
    const auto kind = static_cast<Kind>(WordAt(datagram, 1));
    const std::uint32_t number = WordAt(datagram, 2);
    if (kind == Kind::Message) Accept(number, datagram.substr(kHeaderSize));
    if (kind == Kind::Acknowledgement) Acknowledged(number);
}

void Kcp::Update(std::chrono::milliseconds now) {
    if (now < nextRound) return;
    nextRound = now + options.interval;

    for (const std::uint32_t number : toAcknowledge) Emit(Kind::Acknowledgement, number);
    toAcknowledge.clear();
    // Goes before the new messages, because a loss found here narrows the window that SendWaiting
    // then obeys.
    ResendLost(now);
    SendWaiting(now);
}

void Kcp::Emit(Kind kind, std::uint32_t number, std::string_view message) const {
    std::string datagram;
    for (const auto word : {conversation, static_cast<std::uint32_t>(kind), number})
        AppendWord(datagram, word);
    output(datagram.append(message));
}

void Kcp::Accept(std::uint32_t number, std::string_view message) {
    // Beyond the window it goes unacknowledged, so the peer brings it again when there is room.
    if (number >= nextToReceive + options.receiveWindow) return;
    if (number >= nextToReceive) arrived.emplace(number, message);
    // Repeats are acknowledged too. The peer repeats a message when its acknowledgement got lost,
    // and would otherwise never stop.
    toAcknowledge.push_back(number);
}

void Kcp::Acknowledged(std::uint32_t number) {
    const auto found = inFlight.find(number);
    if (found == inFlight.end()) return;
    // The map is sorted by number, so these are the older messages that this acknowledgement has
    // overtaken.
    for (auto older = inFlight.begin(); older != found; ++older) ++older->second.skips;
    inFlight.erase(found);
    if (window < options.sendWindow) ++window;
}

void Kcp::ResendLost(std::chrono::milliseconds now) {
    for (auto& [number, sent] : inFlight) {
        const bool late = now >= sent.resendAt;
        const bool skipped = options.fastResend > 0 && sent.skips >= options.fastResend;
        if (!late && !skipped) continue;

        // Only a time-out lengthens the wait; a fast resend keeps it. The usual steps are 250,
        // 500, 1000 ms and so on up to the limit, and with noDelay 100, 150, 225.
        if (late) sent.patience = std::min(sent.patience * (options.noDelay ? 3 : 4) / 2, kLongestPatience);
        if (options.congestionControl) window = std::max(window / 2, 1U);
        sent.resendAt = now + sent.patience;
        sent.skips = 0;
        Emit(Kind::Message, number, sent.message);
    }
}

void Kcp::SendWaiting(std::chrono::milliseconds now) {
    const auto patience = options.noDelay ? kShortPatience : kUsualPatience;
    const std::uint32_t oldest = inFlight.empty() ? nextToSend : inFlight.begin()->first;
    // The window spans numbers, not the count of messages in flight. If 5 is unacknowledged while
    // 6 to 8 are done, a window of 4 lets nothing out, since 9 - 5 is not below 4.
    for (; !waiting.empty() && nextToSend - oldest < window; ++nextToSend) {
        // Has to come before the next line, which moves the message out of the queue.
        Emit(Kind::Message, nextToSend, waiting.front());
        inFlight[nextToSend] = {std::move(waiting.front()), now + patience, patience};
        waiting.pop_front();
    }
}

}  // namespace engine
