#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/wire/frame.h"

/// Stands between the client and the game port: the client connects to it, and it connects on to the server.
/// It only moves whole frames in the order that each side sent them, when its owner says, and never waits.
class Relay {
public:
    /// Listens on a free loopback port, for a server whose game port is on 127.0.0.1.
    explicit Relay(int gamePort);
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;
    ~Relay();

    /// Takes a waiting client, if none is connected. The link to the server opens with it.
    void Accept();
    int Port() const { return port; }
    bool Connected() const { return client >= 0; }

    /// What each side has sent since the last look, in whole frames. A side that closed closes the other.
    std::vector<server::Frame> FromClient();
    std::vector<server::Frame> FromServer();

    /// Frames as the server sends them, and as the client does.
    void ToClient(const server::Frame& frame) const;
    void ToServer(const server::Frame& frame) const;

private:
    std::vector<server::Frame> Read(int from, server::FrameReader& reader);
    void Close();

    int gamePort;
    int listener = -1;
    int port = 0;
    int client = -1;
    int server = -1;
    server::FrameReader fromClient{server::Sender::Client};
    server::FrameReader fromServer{server::Sender::Server};
};
