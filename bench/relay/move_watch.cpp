/*
 * Follows one player's moves through three streams of frames: what the client sent, what reached
 * the server and what the server sent back. Delivered reports queue up in `unanswered`, and each
 * echo of the player's own either matches one of them or counts as a refusal of the oldest. From
 * this come the lines printed as it happens and those of Where and Summary. Broken framing in one
 * stream ends the reading of all three.
 */
#include "bench/relay/move_watch.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace bench {
namespace {

/// Reports that the server ignores (from a trapped or invincible character) are never answered; so many are
/// far more than a link holds at once.
constexpr std::size_t kMostUnanswered = 256;

// Gives nothing for another command, another operation or a body that does not parse, so such
// frames pass unnoticed. `actor` is set only when a move is returned, and may be null.
std::optional<protoPB::OpMove> MoveIn(const server::Frame& frame, int* actor) {
    if (frame.command != protoPB::ReqOperate) return std::nullopt;
    protoPB::OperatePackage operation;
    protoPB::OpMove move;
    if (!operation.ParseFromString(frame.body) || operation.optype() != protoPB::Move ||
        !move.ParseFromString(operation.data()))
        return std::nullopt;
    if (actor) *actor = operation.oprole();
    return move;
}

double Seconds(Clock::duration span) {
    return std::chrono::duration<double>(span).count();
}

}  // namespace

// Sees the same bytes as Delivered, but before the link's delay, and only for the client's own
// place. The two need separate readers because the bytes come at different times and in different
// pieces.
void MoveWatch::Sent(std::string_view bytes) {
    if (!readable) return;
    try {
        sent.Append(bytes);
        while (const auto frame = sent.Next()) {
            if (const auto move = MoveIn(*frame, nullptr)) ownPlace = Place{move->x(), move->y()};
        }
    } catch (const server::FrameError&) {
        readable = false;
    }
}

void MoveWatch::Delivered(std::string_view bytes, Clock::time_point) {
    if (!readable) return;
    try {
        fromClient.Append(bytes);
        while (const auto frame = fromClient.Next()) {
            if (const auto move = MoveIn(*frame, nullptr)) OnReport({move->x(), move->y()});
        }
    } catch (const server::FrameError&) {
        readable = false;
    }
}

void MoveWatch::Received(std::string_view bytes, Clock::time_point now) {
    if (!readable) return;
    try {
        fromServer.Append(bytes);
        while (const auto frame = fromServer.Next()) {
            int actor = 0;
            if (const auto move = MoveIn(*frame, &actor)) OnEcho(actor, {move->x(), move->y()}, now);
        }
    } catch (const server::FrameError&) {
        readable = false;
    }
}

void MoveWatch::OnReport(Place place) {
    if (unanswered.size() == kMostUnanswered) unanswered.pop_front();
    unanswered.push_back(place);
}

// Assumes that echoes come in the order of the reports. With A, B and C waiting, an echo of B also
// drops A and leaves C; an echo of some other place counts as the refusal of A.
void MoveWatch::OnEcho(int actor, Place shown, Clock::time_point now) {
    const auto answered = std::find(unanswered.begin(), unanswered.end(), shown);
    // The first echo of one of its own reports tells which player this is: nobody else stands on exactly
    // the same spot.
    if (!player && answered != unanswered.end()) player = actor;
    // Also true while the player is unknown, as an empty optional differs from any number.
    if (player != actor) return;
    shownPlace = shown;

    if (answered != unanswered.end()) {
        unanswered.erase(unanswered.begin(), answered + 1);
        if (heldSince) {
            longestHeld = std::max(longestHeld, now - *heldSince);
            fmt::print("{:8.3f} {} player {}: shown where its client is again after {:.2f} s\n",
                       Seconds(now - start), client, *player, Seconds(now - *heldSince));
            heldSince.reset();
        }
        return;
    }
    // A stop that answers no report is the server's own, at a trap or a death.
    if (unanswered.empty()) return;
    ++refused;
    const Place reported = unanswered.front();
    unanswered.pop_front();
    const float off = std::hypot(reported.x - shown.x, reported.y - shown.y);
    farthestOff = std::max(farthestOff, off);
    // Kept from the first refusal in a row, so the time runs until an echo matches again.
    if (!heldSince) heldSince = now;
    fmt::print(
        "{:8.3f} {} player {}: refused at ({:.2f}, {:.2f}), shown at ({:.2f}, {:.2f}), {:.2f} cells off\n",
        Seconds(now - start), client, *player, reported.x, reported.y, shown.x, shown.y, off);
}

std::string MoveWatch::Where() const {
    if (!player || !ownPlace || !shownPlace) return {};
    return fmt::format(
        "{} player {}: its client at ({:.2f}, {:.2f}), shown to all at ({:.2f}, {:.2f}), {:.2f} cells apart",
        client, *player, ownPlace->x, ownPlace->y, shownPlace->x, shownPlace->y,
        std::hypot(ownPlace->x - shownPlace->x, ownPlace->y - shownPlace->y));
}

std::string MoveWatch::Summary(Clock::time_point now) const {
    if (!player) return {};
    // A spell that still lasts counts up to `now`: with 1.5 s as the longest so far and 4 s in the
    // present one, the line says 4.00 s.
    const Clock::duration held = heldSince ? now - *heldSince : Clock::duration{};
    return fmt::format("summary {} player {}: {} refused, longest held {:.2f} s{}, farthest off {:.2f} cells",
                       client, *player, refused, Seconds(std::max(longestHeld, held)),
                       heldSince ? " (held to the end)" : "", farthestOff);
}

}  // namespace bench
