#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "proto/decode.h"
#include "server/rules/grid.h"
#include "server/wire/frame.h"

class LocalServer;

/// A player without a client: it speaks the protocol on a real socket, and keeps what it hears.
/// Whatever waits for the server throws if the link closes or no answer comes.
class WirePlayer {
public:
    template <class Message>
    struct Operation {
        int actor;
        Message message;
    };

    /// 127.0.0.1, in host order.
    static constexpr std::uint32_t kLocalHost = 0x7F000001;

    /// Connects to a server in this thread, and polls it while waiting.
    explicit WirePlayer(LocalServer& server);
    /// Connects to a server that runs by itself on a loopback port, from 127.0.0.1 or another loopback
    /// address, as players of different households would.
    explicit WirePlayer(
        int port, std::function<void()> whileWaiting = [] {}, std::uint32_t from = kLocalHost);
    WirePlayer(const WirePlayer&) = delete;
    WirePlayer& operator=(const WirePlayer&) = delete;
    ~WirePlayer() { Disconnect(); }

    // What a client does. Each returns when the server has acted on it.

    /// Registers, logs in and returns the profile.
    protoPB::RoleData SignUp(const std::string& name);
    protoPB::ResponseRegister Register(const std::string& name);
    protoPB::LoginResponse LogIn(const std::string& withToken);
    protoPB::UnlockRoleResponse Unlock(protoPB::ERoleType character, bool withGems);
    protoPB::LobbyInfo EnterLobby();
    protoPB::IntoRoomResponse Create(protoPB::EGameType mode,
                                     protoPB::ERoleType character = protoPB::RTHuman);
    protoPB::IntoRoomResponse Join(int room, protoPB::ERoleType character = protoPB::RTHuman);
    protoPB::RoomRoleRes OpenWaitingRoom();
    protoPB::TutorialRoomRes OpenTutorial();
    /// From the host, this asks for the start.
    void SetReady(bool ready = true);
    void SelectTeam(int team);
    /// The first one tells the server that the match scene is open.
    void Report(server::Point position, server::Direction heading = server::Direction::Stop);
    void DropBomb(server::Cell cell);
    void PickUp(server::Cell cell);
    void UseSkill(server::Direction facing);
    void Operate(protoPB::EOpType type, const server::Message& message);
    void ExitRoom();

    /// The token of the last registration.
    const std::string& Token() const { return token; }
    /// The player number of the last join.
    int Number() const { return number; }

    // Sending without waiting. On a closed link these do nothing.

    void SendBytes(std::string_view bytes);
    void Send(const server::Frame& frame);
    void Send(protoPB::EClientMsg command, const server::Message& message);
    void Disconnect();

    // Listening.

    /// A ping's round trip: the server has acted on all that was sent, and all that it sent has come.
    void Sync();
    /// Returns once the server has closed the link.
    void AwaitClose();
    /// Waits for a frame of this command and takes it out of the inbox.
    template <class Message>
    Message Await(protoPB::EClientMsg command) {
        return Decode<Message>(AwaitBody(command));
    }

    // These sync, then take every such frame out of the inbox.

    std::deque<server::Frame> TakeAll();
    template <class Message>
    std::vector<Message> Take(protoPB::EClientMsg command);
    template <class Message>
    std::vector<Message> TakeEvents(protoPB::EGameEvent type);
    template <class Message>
    std::vector<Operation<Message>> TakeOperations(protoPB::EOpType type);

private:
    protoPB::IntoRoomResponse AwaitSeat();
    std::string AwaitBody(protoPB::EClientMsg command);
    std::vector<std::string> TakeBodies(protoPB::EClientMsg command,
                                        const std::function<bool(const std::string&)>& wanted);
    void WaitUntil(const std::function<bool()>& done, const std::string& what);
    void ReadWhatHasCome();

    std::function<void()> whileWaiting;
    int socket;
    server::FrameReader reader{server::Sender::Server};
    std::deque<server::Frame> inbox;
    std::string token;
    int number = -1;
};

template <class Message>
std::vector<Message> WirePlayer::Take(protoPB::EClientMsg command) {
    std::vector<Message> messages;
    for (const auto& body : TakeBodies(command, [](const std::string&) { return true; })) {
        messages.push_back(Decode<Message>(body));
    }
    return messages;
}

template <class Message>
std::vector<Message> WirePlayer::TakeEvents(protoPB::EGameEvent type) {
    const auto open = Decode<protoPB::GameEventPackage>;
    std::vector<Message> events;
    for (const auto& body :
         TakeBodies(protoPB::GameEvent, [&](auto& b) { return open(b).eventtype() == type; })) {
        events.push_back(Decode<Message>(open(body).data()));
    }
    return events;
}

template <class Message>
std::vector<WirePlayer::Operation<Message>> WirePlayer::TakeOperations(protoPB::EOpType type) {
    const auto open = Decode<protoPB::OperatePackage>;
    std::vector<Operation<Message>> operations;
    for (const auto& body :
         TakeBodies(protoPB::ReqOperate, [&](auto& b) { return open(b).optype() == type; })) {
        const auto envelope = open(body);
        operations.push_back({envelope.oprole(), Decode<Message>(envelope.data())});
    }
    return operations;
}
