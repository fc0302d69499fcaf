#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "proto/decode.h"

class EngineRig;

/// The address service, the gate and the game server, on real loopback sockets, doing only what a test says.
/// It has no thread: the web services answer when Serve() is called. What cannot be done throws.
class ScriptedServer {
public:
    using Message = google::protobuf::MessageLite;

    struct Frame {
        protoPB::EClientMsg command;
        std::string body;
    };

    struct WebReply {
        enum class Kind { Answer, HangUp, Silence };

        /// `json` in Base64, as both services send it.
        static WebReply Json(const std::string& json);

        Kind kind = Kind::Answer;
        std::string body;
        int status = 200;
    };

    explicit ScriptedServer(EngineRig& rig);
    ~ScriptedServer();

    // To the client. Each call returns after the frame in which the client handled the message.

    void Send(protoPB::EClientMsg command, const Message& message) {
        Send(command, message.SerializeAsString());
    }
    void Send(protoPB::EClientMsg command, const std::string& body = {});
    void SendEvent(protoPB::EGameEvent type, const Message& message);
    /// As done by the player with the number `role`.
    void SendOperation(int role, protoPB::EOpType type, const Message& message);
    /// The client handles everything that `sends` sends in one frame.
    void SendTogether(const std::function<void()>& sends);
    void CloseLink();
    /// From now on the link stays open, but the server neither reads nor writes, as if a cable had been cut.
    /// A call that would use the link throws, until the client makes a new one.
    void FallSilent();

    /// Answers the client's pings, as the game server does, once a second of game time and after the frame in
    /// which the answers are due. GameTest calls it after each frame.
    void AnswerPings();

    /// Writes bytes to the link as they are, and neither waits nor runs a frame.
    void SendRaw(const std::string& bytes);
    static std::string EncodeFrame(protoPB::EClientMsg command, const std::string& body);

    // From the client, oldest first. Each call sees all that the client has queued so far, runs no frame, and
    // removes what it returns.

    template <class Request>
    std::vector<Request> Take(protoPB::EClientMsg command) {
        return DecodeAll<Request>(TakeBodies(command));
    }

    template <class Operation>
    std::vector<Operation> TakeOperations(protoPB::EOpType type) {
        return DecodeAll<Operation>(TakeOperationBodies(type));
    }

    /// The commands of all frames but the pings, which are removed too.
    std::vector<protoPB::EClientMsg> TakeCommands();

    /// The frames that have reached the socket by now. Unlike the calls above, it does not hurry the client.
    std::vector<Frame> TakeArrived();

    // The lookup and the link

    /// "host:port" of both web services.
    std::string WebAddress() const;
    std::uint16_t GamePort() const;
    /// Moves the game server to another loopback address, such as "::1", and to a new port.
    void ListenOn(const std::string& address);
    /// Moves the game server to a port that is bound, so that nobody else can take it, but not listened on.
    void RefuseConnections();
    /// From now on a connection to the game server is neither taken nor refused.
    void IgnoreConnections();

    /// Answers the web requests and takes the connection that are waiting. It never blocks.
    void Serve();
    /// How many game connections were taken. Each replaces the one before.
    int LinkCount() const { return linkCount; }
    /// Whether the client has closed the link. It may be asked of a silent server too.
    bool LinkClosed();

    /// One is used up by each request. Without any, the services lead the client to this server.
    std::deque<WebReply> addressReplies;
    std::deque<WebReply> gateReplies;
    /// The path and query of each request.
    std::vector<std::string> webRequests;

private:
    struct Sockets;

    template <class Decoded>
    static std::vector<Decoded> DecodeAll(const std::vector<std::string>& bodies) {
        std::vector<Decoded> messages;
        messages.reserve(bodies.size());
        for (const std::string& body : bodies) messages.push_back(Decode<Decoded>(body));
        return messages;
    }

    WebReply ReplyTo(const std::string& target);
    /// Runs `cause`, waits for the one package that it brings the client, and has that handled.
    void Deliver(const std::function<void()>& cause);
    void CatchUp();
    bool CutFramesUpToMarker();
    std::vector<std::string> TakeBodies(protoPB::EClientMsg command);
    std::vector<std::string> TakeOperationBodies(protoPB::EOpType type);

    EngineRig& rig;
    std::unique_ptr<Sockets> sockets;
    std::vector<Frame> frames;
    int linkCount = 0;
    bool holdFrame = false;
    /// On this link.
    /// What has been written of a frame that is not yet whole.
    std::string unfinished;
    int pingsSeen = 0;
    int pingsAnswered = 0;
    double nextAnswers = 0;
};
