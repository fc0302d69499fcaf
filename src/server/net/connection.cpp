/*
 * Moves bytes between one TCP socket and its session, with at most one read and one write pending.
 * Each read feeds the session, then ReadOn either reads again or parks the connection in the
 * roster until Resume. Closing shuts the socket at once but posts EndSession, since a close can
 * start inside the session's own call.
 */
#include "server/net/connection.h"

#include <asio/post.hpp>
#include <spdlog/spdlog.h>

namespace server {
namespace {

/// Left to itself the kernel would hide megabytes of backlog, by which time the match is long over.
constexpr int kSocketBuffer = 64 * 1024;

}  // namespace

void Connection::Start(Game& game) {
    // These fail only if the peer is already gone, which the first read then finds.
    asio::error_code ignored;
    socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    socket.set_option(asio::socket_base::send_buffer_size(kSocketBuffer), ignored);

    // Set before the session exists, because MayLog dereferences it on any close.
    this->game = &game;
    session.emplace(game, *this, peer);
    Recount();
    Read();
}

void Connection::CloseIfSilent() {
    if (session) session->CloseIfSilent();
}

void Connection::Resume() {
    if (!std::exchange(sated, false) || !IsOpen() || !session) return;
    session->Resume();
    ReadOn();
}

void Connection::EndSession() {
    session.reset();
    Recount();
}

void Connection::Read() {
    socket.async_read_some(asio::buffer(incoming),
                           [self = shared_from_this()](asio::error_code error, std::size_t size) {
                               if (error) self->Close(error == asio::error::eof ? "left" : error.message());
                               // Close does not leave the handler, so this check also ends the
                               // chain of reads after an error.
                               if (!self->IsOpen() || !self->session) return;
                               self->session->Receive({self->incoming.data(), size});
                               self->ReadOn();
                           });
}

void Connection::ReadOn() {
    Recount();
    if (!IsOpen() || !session) return;
    if (!session->IsSated()) return Read();
    // The rest waits in the socket, so that only this peer's link slows.
    sated = true;
    roster.sated.push_back(shared_from_this());
}

void Connection::Recount() {
    const bool stranger = IsOpen() && session && !session->IsLoggedIn();
    // Only a change reaches the roster, so each Remove matches one earlier Add, however often this
    // runs.
    if (std::exchange(countedAsStranger, stranger) == stranger) return;
    if (stranger) {
        roster.strangers.Add(peer);
    } else {
        roster.strangers.Remove(peer);
    }
}

void Connection::Write(std::string_view bytes) {
    // Checked before appending, so the backlog can pass the limit by one write.
    if (sending.size() + waiting.size() > kMaxBacklog) return Close("stopped reading");
    waiting += bytes;
    if (sending.empty()) Flush();
}

void Connection::Flush() {
    // Swapped only when empty: the pending write points into this buffer, so new bytes must go to
    // the other.
    if (sending.empty()) sending.swap(waiting);
    if (sending.empty()) return;
    socket.async_write_some(asio::buffer(sending),
                            [self = shared_from_this()](asio::error_code error, std::size_t size) {
                                if (error) return self->Close(error.message());
                                // A write may be partial: if 600 of 1000 bytes went, the other 400
                                // go before anything waiting.
                                self->sending.erase(0, size);
                                self->Flush();
                            });
}

bool Connection::MayLog() {
    return game->quotas.TakeLogLine(peer.household, game->now);
}

void Connection::OnClose(std::string_view reason) {
    if (MayLog()) spdlog::info("{} closed: {}", peer.name, reason);
    Recount();
    asio::error_code ignored;
    socket.close(ignored);
    asio::post(socket.get_executor(), [self = shared_from_this()] { self->EndSession(); });
}

}  // namespace server
