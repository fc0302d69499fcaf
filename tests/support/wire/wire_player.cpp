/*
 * Speaks the game's protocol on a TCP socket from a single thread. A request goes out as an
 * encoded frame, and WaitUntil then alternates between the whileWaiting callback, which lets a
 * server in the same thread run, and a short poll of the socket. What arrives is decoded into the
 * inbox, from which AwaitBody takes a frame by its command and leaves the others in order. Operate
 * and ExitRoom await no answer of their own, and end with a ping instead.
 */
#include "support/wire/wire_player.h"

#include <array>
#include <cerrno>
#include <system_error>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/rules/moves.h"
#include "support/wire/local_server.h"

namespace {

/// Reached only when a test is going to fail anyway.
constexpr std::chrono::seconds kPatience(60);

// Binding to `from` with port 0 fixes the address that the server sees and leaves the port to the
// system. A server in the same thread need not be polled here, because the kernel completes the
// handshake for a listening socket before anyone accepts it.
int Connect(int port, std::uint32_t from) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in source{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(from)}};
    const sockaddr_in address{.sin_family = AF_INET,
                              .sin_port = htons(static_cast<std::uint16_t>(port)),
                              .sin_addr = {htonl(INADDR_LOOPBACK)}};
    if (bind(socket, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0 ||
        connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        close(socket);
        throw std::system_error(error, std::generic_category(), "connecting to port " + std::to_string(port));
    }
    // Turns off Nagle's algorithm, so a small frame leaves at once instead of waiting until
    // earlier ones are acknowledged.
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return socket;
}

}  // namespace

// The lambda keeps a reference, so the server must live for as long as this player sends or waits.
WirePlayer::WirePlayer(LocalServer& server) : WirePlayer(server.GamePort(), [&server] { server.Poll(); }) {}

WirePlayer::WirePlayer(int port, std::function<void()> whileWaiting, std::uint32_t from)
    : whileWaiting(std::move(whileWaiting)), socket(Connect(port, from)) {}

protoPB::RoleData WirePlayer::SignUp(const std::string& name) {
    const auto login = LogIn(Register(name).cookie());
    if (!login.state()) throw std::runtime_error("could not sign up as " + name);
    return login.roleinfo();
}

protoPB::ResponseRegister WirePlayer::Register(const std::string& name) {
    protoPB::RequestRegister request;
    request.set_rolename(name);
    Send(protoPB::ReqRegister, request);
    auto answer = Await<protoPB::ResponseRegister>(protoPB::ReqRegister);
    token = answer.cookie();
    return answer;
}

protoPB::LoginResponse WirePlayer::LogIn(const std::string& withToken) {
    protoPB::RequestLogin request;
    request.set_cookie(withToken);
    Send(protoPB::ReqLogin, request);
    return Await<protoPB::LoginResponse>(protoPB::ReqLogin);
}

protoPB::UnlockRoleResponse WirePlayer::Unlock(protoPB::ERoleType character, bool withGems) {
    protoPB::UnlockRoleRequest request;
    request.set_roletype(character);
    request.set_isgem(withGems);
    Send(protoPB::MallRequest, request);
    return Await<protoPB::UnlockRoleResponse>(protoPB::MallRequest);
}

protoPB::LobbyInfo WirePlayer::EnterLobby() {
    Send({protoPB::ReqRoomInfos});
    return Await<protoPB::LobbyInfo>(protoPB::ReqRoomInfos);
}

protoPB::IntoRoomResponse WirePlayer::Create(protoPB::EGameType mode, protoPB::ERoleType character) {
    protoPB::CreateRoomRequest request;
    request.set_roomtype(mode);
    request.set_roletype(character);
    Send(protoPB::CreateRoom, request);
    return AwaitSeat();
}

protoPB::IntoRoomResponse WirePlayer::Join(int room, protoPB::ERoleType character) {
    protoPB::IntoRoomRequest request;
    request.set_roomid(room);
    request.set_roletype(character);
    Send(protoPB::IntoRoomByID, request);
    return AwaitSeat();
}

// Create and Join are both answered under IntoRoomByID, so they share this wait. A refusal leaves
// the number of the last successful join in place.
protoPB::IntoRoomResponse WirePlayer::AwaitSeat() {
    auto answer = Await<protoPB::IntoRoomResponse>(protoPB::IntoRoomByID);
    if (answer.errorcode() == protoPB::SE_NoneErr) number = answer.idinroom();
    return answer;
}

protoPB::RoomRoleRes WirePlayer::OpenWaitingRoom() {
    TakeAll();  // A client loses what came while it was loading.
    Send({protoPB::RoomRoles});
    return Await<protoPB::RoomRoleRes>(protoPB::RoomRoles);
}

protoPB::TutorialRoomRes WirePlayer::OpenTutorial() {
    protoPB::ReqRoomRoles request;
    request.set_roomid(-1);
    Send(protoPB::TutorialRoomInfo, request);
    return Await<protoPB::TutorialRoomRes>(protoPB::TutorialRoomInfo);
}

void WirePlayer::SetReady(bool ready) {
    protoPB::Ready request;
    // Create or Join has to succeed first: until then the number is -1.
    request.set_id(number);
    request.set_isready(ready);
    Operate(protoPB::OpReady, request);
}

void WirePlayer::SelectTeam(int team) {
    protoPB::OpSelectTeam request;
    request.set_team(team);
    Operate(protoPB::SelectTeam, request);
}

void WirePlayer::Report(server::Point position, server::Direction heading) {
    Operate(protoPB::Move, server::MoveReport(heading, 3, position));
}

void WirePlayer::DropBomb(server::Cell cell) {
    protoPB::OpDropBomb request;
    request.set_gid(cell);
    Operate(protoPB::DropBomb, request);
}

void WirePlayer::PickUp(server::Cell cell) {
    protoPB::PickBombBuffProp request;
    request.set_gid(cell);
    Operate(protoPB::PickUpBuff, request);
}

void WirePlayer::UseSkill(server::Direction facing) {
    protoPB::OpUseSkill request;
    request.set_direction(static_cast<int>(facing));
    Operate(protoPB::OpSkill, request);
}

void WirePlayer::ExitRoom() {
    Send({protoPB::ExitRoom});
    Sync();
}

void WirePlayer::Operate(protoPB::EOpType type, const server::Message& message) {
    Send(server::OperationFrame(type, 0, message));
    Sync();
}

void WirePlayer::Send(protoPB::EClientMsg command, const server::Message& message) {
    Send(server::MessageFrame(command, message));
}

void WirePlayer::Send(const server::Frame& frame) {
    SendBytes(server::EncodeFrame(frame, server::Sender::Client));
}

void WirePlayer::SendBytes(std::string_view bytes) {
    while (!bytes.empty()) {
        // A blocking send to a server in this same thread could wait for ever once the buffers are
        // full. MSG_DONTWAIT reports EAGAIN instead, and whileWaiting lets the server read and
        // make room. MSG_NOSIGNAL turns the SIGPIPE of a closed link into an error.
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0) {
            // The socket may take only part of the bytes, so the loop goes on with the rest.
            bytes.remove_prefix(sent);
        } else if (errno == EAGAIN) {
            whileWaiting();
        } else {
            // Other errors, such as EBADF after Disconnect, drop the rest without a word. The next
            // wait is what reports a closed link.
            return;
        }
    }
}

void WirePlayer::Disconnect() {
    // The -1 tells WaitUntil that the link is closed, and turns a second call, such as the
    // destructor's, into a no-op.
    if (socket >= 0) close(std::exchange(socket, -1));
}

void WirePlayer::Sync() {
    Send({protoPB::Ping});
    // This also takes the reply out of the inbox, so a Sync leaves nothing of its own for TakeAll
    // to return.
    AwaitBody(protoPB::Ping);
}

void WirePlayer::AwaitClose() {
    WaitUntil([&] { return socket < 0; }, "the link to close");
}

std::deque<server::Frame> WirePlayer::TakeAll() {
    Sync();
    return std::exchange(inbox, {});
}

// Takes the oldest frame of this command, which may have been in the inbox before the call. An
// unread earlier answer is therefore returned ahead of the one just asked for.
std::string WirePlayer::AwaitBody(protoPB::EClientMsg command) {
    const auto find = [&] {
        return std::find_if(inbox.begin(), inbox.end(), [&](const auto& f) { return f.command == command; });
    };
    WaitUntil([&] { return find() != inbox.end(); }, EnumName(command));
    const auto frame = find();
    std::string body = std::move(frame->body);
    inbox.erase(frame);
    return body;
}

std::vector<std::string> WirePlayer::TakeBodies(protoPB::EClientMsg command,
                                                const std::function<bool(const std::string&)>& wanted) {
    std::vector<std::string> bodies;
    // TakeAll empties the inbox, and the loop runs over what it returned. Frames that are not
    // wanted can thus go back in their old order, for a later call to find.
    for (server::Frame& frame : TakeAll()) {
        if (frame.command == command && wanted(frame.body)) {
            bodies.push_back(std::move(frame.body));
        } else {
            inbox.push_back(std::move(frame));
        }
    }
    return bodies;
}

void WirePlayer::WaitUntil(const std::function<bool()>& done, const std::string& what) {
    // Measured in real time, because the server's own clock may stand still for the whole wait.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done()) {
        // Comes after the test of done(), so that AwaitClose ends normally, and so that a frame
        // read just before the close still counts.
        if (socket < 0) throw std::runtime_error("the link closed while waiting for " + what);
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("gave up waiting for " + what);
        whileWaiting();
        pollfd readable{.fd = socket, .events = POLLIN};
        // Sleeps for a millisecond at most, so that whileWaiting soon runs again even when nothing
        // comes. A closed link also makes poll return, and the read then finds out.
        if (poll(&readable, 1, 1) > 0) ReadWhatHasCome();
    }
}

void WirePlayer::ReadWhatHasCome() {
    std::array<char, 16384> bytes;
    const ssize_t size = recv(socket, bytes.data(), bytes.size(), 0);
    // 0 means that the server closed the link and a negative size is an error; both end it. Frames
    // already in the inbox stay.
    if (size <= 0) return Disconnect();
    // One read may bring several frames or just a piece of one, so the reader is asked until it
    // has no whole frame left.
    reader.Append({bytes.data(), static_cast<std::size_t>(size)});
    while (auto frame = reader.Next()) inbox.push_back(std::move(*frame));
}
