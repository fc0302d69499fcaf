/*
 * Plays the web services and the game server over loopback sockets. Serve() takes what waits on
 * the two listeners, and a new game connection becomes the link and resets what was recorded of
 * the last one. Towards the client, Send() and CloseLink() go through Deliver(), which waits for
 * the client's count of received packages to rise and then has the rig run frames. From the
 * client, CatchUp() pushes a marker through the client's own queue and cuts the bytes that arrive
 * into `frames`, from which the Take calls remove their share.
 */
#include "support/scripted_server.h"

#include <list>
#include <thread>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <sodium.h>

#include "engine/core/time.h"
#include "link/client.h"
#include "link/little_endian.h"
#include "support/engine_rig.h"

using asio::ip::tcp;

namespace {

/// Sent through the client's own queue, it shows that everything queued before it has arrived.
constexpr protoPB::EClientMsg kMarker = protoPB::NoneCmd;
// Four bytes of length and two of command, so a client frame with an empty body is exactly this
// long.
constexpr std::size_t kHeaderSize = 6;

/// Waits for another thread or the kernel, without running a frame.
void Await(const char* what, const std::function<bool()>& done) {
    // This is real time, not game time. A condition that already holds returns before the deadline
    // is looked at.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error(fmt::format("never saw {}", what));
        std::this_thread::yield();
    }
}

struct Connection {
    explicit Connection(tcp::socket accepted) : socket(std::move(accepted)) {
        socket.set_option(tcp::no_delay(true));
    }

    /// Adds what has arrived to `inbox`, and returns whether the other end is still open.
    bool Read() {
        asio::error_code error;
        std::array<char, 4096> chunk{};
        // Without blocking, the loop ends with would_block once the socket is drained. An end of
        // stream or a reset gives another error, which counts as closed.
        socket.non_blocking(true);
        while (!error) inbox.append(chunk.data(), socket.read_some(asio::buffer(chunk), error));
        // The writes in SendRaw() and Answer() rely on a blocking socket, or a full send buffer
        // would fail them with would_block.
        socket.non_blocking(false);
        return error == asio::error::would_block;
    }

    tcp::socket socket;
    std::string inbox;
};

struct Listener {
    // Port 0 lets the system choose a free port. It is read back from the bound acceptor, so
    // `acceptor` has to stay declared before `port`.
    Listener(asio::io_context& context, const std::string& address)
        : acceptor(context, {asio::ip::make_address(address), 0}), port(acceptor.local_endpoint().port()) {
        acceptor.non_blocking(true);
    }

    std::optional<Connection> Accept() {
        asio::error_code error;
        tcp::socket socket = acceptor.accept(error);
        // As the acceptor does not block, having nobody waiting is an error too, and the usual
        // one.
        if (error) return std::nullopt;
        return Connection(std::move(socket));
    }

    tcp::acceptor acceptor;
    std::uint16_t port;
};

/// The path and query of a request whose head is complete.
std::optional<std::string> TakeRequest(std::string& inbox) {
    if (!inbox.ends_with("\r\n\r\n")) return std::nullopt;
    const std::string head = std::exchange(inbox, {});
    // The target lies between the first two spaces: "GET /gate?id=1 HTTP/1.1" gives "/gate?id=1".
    const auto start = head.find(' ') + 1;
    return head.substr(start, head.find(' ', start) - start);
}

void Answer(Connection& caller, const ScriptedServer::WebReply& reply) {
    const std::string text =
        fmt::format("HTTP/1.1 {} Scripted\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", reply.status,
                    reply.body.size(), reply.body);
    // A caller that has already gone must not make Serve() throw.
    asio::error_code callerLeft;
    asio::write(caller.socket, asio::buffer(text), callerLeft);
}

}  // namespace

struct ScriptedServer::Sockets {
    // Whatever reads or writes the link as the server goes through here, which is how a silent
    // server throws. LinkClosed(), AnswerPings() and CloseLink()'s reset use `link` itself.
    Connection& Link() {
        if (!link) throw std::logic_error("the client is not connected");
        if (silent) throw std::logic_error("the server has fallen silent");
        return *link;
    }

    bool silent = false;

    // Declared before the sockets that use it, so that it is destroyed after them.
    asio::io_context context;
    Listener web{context, "127.0.0.1"};
    Listener game{context, "127.0.0.1"};
    std::list<Connection> callers;
    std::optional<Connection> link;
    /// While open, it fills the game port's backlog.
    tcp::socket blocker{context};
};

ScriptedServer::WebReply ScriptedServer::WebReply::Json(const std::string& json) {
    std::string text(sodium_base64_encoded_len(json.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(json.data()),
                      json.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts a closing null: "{}" needs 5 bytes for "e30=", and the null must
    // not be sent.
    text.pop_back();
    return {.body = text};
}

ScriptedServer::ScriptedServer(EngineRig& rig) : rig(rig), sockets(std::make_unique<Sockets>()) {}

// Defined here because unique_ptr needs the complete Sockets to delete it.
ScriptedServer::~ScriptedServer() = default;

void ScriptedServer::Send(protoPB::EClientMsg command, const std::string& body) {
    Deliver([&] { SendRaw(EncodeFrame(command, body)); });
}

void ScriptedServer::SendEvent(protoPB::EGameEvent type, const Message& message) {
    protoPB::GameEventPackage envelope;
    envelope.set_eventtype(type);
    envelope.set_data(message.SerializeAsString());
    Send(protoPB::GameEvent, envelope);
}

void ScriptedServer::SendOperation(int role, protoPB::EOpType type, const Message& message) {
    protoPB::OperatePackage envelope;
    envelope.set_oprole(role);
    envelope.set_optype(type);
    envelope.set_data(message.SerializeAsString());
    Send(protoPB::ReqOperate, envelope);
}

void ScriptedServer::SendTogether(const std::function<void()>& sends) {
    // Deliver() still waits for each package while this is set, but runs no frame, so all of them
    // are there when the frames run below.
    holdFrame = true;
    sends();
    holdFrame = false;
    rig.RunFrames();
}

void ScriptedServer::CloseLink() {
    // Closing with bytes unread would reset the connection instead.
    CatchUp();
    Deliver([this] { sockets->link.reset(); });
}

void ScriptedServer::FallSilent() {
    sockets->silent = true;
}

void ScriptedServer::AnswerPings() {
    const auto client = Client::GetInstance();
    const bool linked = sockets->link && !sockets->silent && client && client->IsConnected();
    // After a restart, the link that is left here is the last client's, which has closed it.
    // Nor in the middle of a frame that a test is writing.
    if (!linked || !unfinished.empty() || !engine::Reached(nextAnswers) || !sockets->link->Read()) return;
    nextAnswers = engine::Time() + 1;
    CatchUp();

    const int due = pingsSeen - pingsAnswered;
    if (due == 0) return;
    std::string answers;
    for (int ping = 0; ping < due; ++ping) answers += EncodeFrame(protoPB::Ping, "");
    pingsAnswered = pingsSeen;
    // Taken before the write, as the answers may arrive before the next line runs.
    const std::size_t before = client->ReceivedCount();
    SendRaw(answers);
    // Before the next frame, in which the client looks for them.
    Await("the answers reach the client",
          [&] { return client->ReceivedCount() >= before + static_cast<std::size_t>(due); });
}

void ScriptedServer::Deliver(const std::function<void()>& cause) {
    const Client& client = *Client::GetInstance();
    const std::size_t before = client.ReceivedCount();
    // The count is read before this, or a package that arrives at once would be missed and waited
    // for in vain.
    cause();
    Await("the package reach the client", [&] { return client.ReceivedCount() > before; });
    if (!holdFrame) rig.RunFrames();
}

void ScriptedServer::SendRaw(const std::string& bytes) {
    asio::write(sockets->Link().socket, asio::buffer(bytes));
    // Follows frames across calls, so that AnswerPings() does not write into a half-sent one. Of a
    // 6-byte ping whose first 4 bytes are sent, the length 2 makes the whole 6, so the 4 bytes
    // stay here until the rest follows.
    unfinished += bytes;
    while (unfinished.size() >= sizeof(std::int32_t)) {
        const auto length = FromLittleEndian<std::int32_t>(unfinished);
        // A broken length leaves the rest unfinished for good.
        if (length < 2 || length > KelNet::RecvMaxBufSize) return;
        const std::size_t whole = sizeof(length) + static_cast<std::size_t>(length);
        if (unfinished.size() < whole) return;
        unfinished.erase(0, whole);
    }
}

std::string ScriptedServer::EncodeFrame(protoPB::EClientMsg command, const std::string& body) {
    // The length counts the command and the body but not itself: an empty ping has length 2 and
    // takes 6 bytes.
    const std::string counted = ToLittleEndian(static_cast<std::int16_t>(command)) + body;
    return ToLittleEndian(static_cast<std::int32_t>(counted.size())) + counted;
}

void ScriptedServer::CatchUp() {
    const auto client = Client::GetInstance();
    // Without a connected client nothing new is fetched, and the Take calls return what was cut
    // earlier.
    if (!sockets->link || !client || !client->IsConnected()) return;
    client->Send(Package(kMarker));
    client->Flush();
    Await("the client's frames arrive", [this] {
        sockets->Link().Read();
        return CutFramesUpToMarker();
    });
}

bool ScriptedServer::CutFramesUpToMarker() {
    std::string& inbox = sockets->Link().inbox;
    while (inbox.size() >= kHeaderSize) {
        const auto length = FromLittleEndian<std::uint32_t>(inbox);
        // Unlike in EncodeFrame(), the client's length includes its own four bytes, so 6 is the
        // least, and a length of 10 leaves 6 for the command and body.
        if (length < kHeaderSize) throw std::runtime_error("the client sent a frame shorter than its header");
        // The rest of this frame is still on its way; what has come stays in the inbox for the
        // next read.
        if (length > inbox.size()) break;

        const Package package = Package::FromFrameBody(inbox.substr(sizeof(length), length - sizeof(length)));
        inbox.erase(0, length);
        if (package.GetCmd() == kMarker) return true;
        // Counted apart from `frames`, so that a test which takes the pings does not change how
        // many are owed an answer.
        if (package.GetCmd() == protoPB::Ping) ++pingsSeen;
        frames.push_back({package.GetCmd(), package.GetData()});
    }
    return false;
}

std::vector<std::string> ScriptedServer::TakeBodies(protoPB::EClientMsg command) {
    CatchUp();
    std::vector<std::string> bodies;
    // The predicate sees each frame once, so it can collect the bodies while it removes them.
    std::erase_if(frames, [&](const Frame& frame) {
        if (frame.command == command) bodies.push_back(frame.body);
        return frame.command == command;
    });
    return bodies;
}

std::vector<std::string> ScriptedServer::TakeOperationBodies(protoPB::EOpType type) {
    CatchUp();
    std::vector<std::string> bodies;
    std::erase_if(frames, [&](const Frame& frame) {
        if (frame.command != protoPB::ReqOperate) return false;
        const auto envelope = Decode<protoPB::OperatePackage>(frame.body);
        if (envelope.optype() == type) bodies.push_back(envelope.data());
        // Operations of other types stay in `frames` for a later call.
        return envelope.optype() == type;
    });
    return bodies;
}

std::vector<protoPB::EClientMsg> ScriptedServer::TakeCommands() {
    CatchUp();
    std::vector<protoPB::EClientMsg> commands;
    for (const Frame& frame : std::exchange(frames, {})) {
        if (frame.command != protoPB::Ping) commands.push_back(frame.command);
    }
    return commands;
}

std::vector<ScriptedServer::Frame> ScriptedServer::TakeArrived() {
    sockets->Link().Read();
    // No marker is under way here, as CatchUp() waits for its own; this just cuts the whole
    // frames.
    CutFramesUpToMarker();
    return std::exchange(frames, {});
}

std::string ScriptedServer::WebAddress() const {
    return fmt::format("127.0.0.1:{}", sockets->web.port);
}

std::uint16_t ScriptedServer::GamePort() const {
    return sockets->game.port;
}

void ScriptedServer::ListenOn(const std::string& address) {
    sockets->game = Listener(sockets->context, address);
}

void ScriptedServer::RefuseConnections() {
    Listener& game = sockets->game;
    // Opened and bound without listen(), so the system refuses each connection. Replacing the old
    // acceptor closes its port.
    game.acceptor = tcp::acceptor(sockets->context, tcp::v4());
    game.acceptor.bind({asio::ip::address_v4::loopback(), 0});
    game.acceptor.non_blocking(true);
    game.port = game.acceptor.local_endpoint().port();
}

void ScriptedServer::IgnoreConnections() {
    // The blocker takes the only place in the shortened queue, and later connections are left
    // waiting.
    sockets->game.acceptor.listen(0);
    sockets->blocker.connect(sockets->game.acceptor.local_endpoint());
}

void ScriptedServer::Serve() {
    while (auto caller = sockets->web.Accept()) sockets->callers.push_back(std::move(*caller));
    sockets->callers.remove_if([this](Connection& caller) {
        const bool open = caller.Read();
        const auto target = TakeRequest(caller.inbox);
        if (!target) return !open;
        const WebReply reply = ReplyTo(*target);
        if (reply.kind == WebReply::Kind::Answer) Answer(caller, reply);
        // Dropping the caller closes its socket, after the answer or, for HangUp, without a byte.
        // A caller met with Silence stays until it leaves: its inbox is now empty, so later rounds
        // only check whether it is open.
        return reply.kind != WebReply::Kind::Silence;
    });

    // Accepting now would take the blocker for the client and free its place in the queue.
    if (sockets->blocker.is_open()) return;
    if (auto link = sockets->game.Accept()) {
        // Everything below belongs to one link. Stale ping counts or a half-written frame would
        // upset the answers on the new one.
        sockets->link = std::move(link);
        sockets->silent = false;
        frames.clear();
        pingsSeen = pingsAnswered = 0;
        unfinished.clear();
        nextAnswers = 0;
        ++linkCount;
    }
}

bool ScriptedServer::LinkClosed() {
    if (!sockets->link) throw std::logic_error("the client never connected");
    // Reads from `link` directly, since Link() would throw for a silent server. Bytes that this
    // finds stay in the inbox.
    return !sockets->link->Read();
}

ScriptedServer::WebReply ScriptedServer::ReplyTo(const std::string& target) {
    webRequests.push_back(target);
    // Both services share one port and are told apart by path alone.
    const bool gate = target.starts_with("/gate");
    std::deque<WebReply>& script = gate ? gateReplies : addressReplies;
    if (script.empty()) {
        return WebReply::Json(gate ? fmt::format(R"({{"server": "127.0.0.1", "port": "{}"}})", GamePort())
                                   : fmt::format(R"({{"server": "{}"}})", WebAddress()));
    }
    WebReply next = std::move(script.front());
    script.pop_front();
    return next;
}
