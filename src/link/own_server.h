#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/listening_sockets.h"

/// The server of this machine's own folder, the one that keeps the player's accounts: the process that holds
/// the lock on the folder's `server.lock`, listening where it says there that its address service listens.
/// A server of another folder or user, on whatever port, is not it, nor is an address that a server left in
/// the file as it was killed.
class OwnServer {
public:
    /// The folder that the server keeps its accounts in when it is given none, found as the server finds it.
    static std::string Folder();

    /// The server that runs on `folder`, if one does.
    static std::optional<OwnServer> Find(const std::string& folder = Folder());

    /// Whether a process holds `folder` and has yet to say where it listens, as a server does that has just
    /// started on it.
    static bool Starting(const std::string& folder = Folder());

    /// As `Find` decides, from what the system tells: the holder of the lock, what the file says, and the
    /// sockets on which the holder listens, none where they cannot be read.
    static std::optional<OwnServer> Judge(int holder, std::string_view announced,
                                          const std::optional<std::vector<engine::ListeningSocket>>& sockets);

    /// The address, "host:port", at which `named` (a host with a port) reaches this server's address
    /// service: an address of this machine where the server listens, that the name stands for. Any name
    /// or address of this machine counts, as does the machine's own host name; others are other machines'.
    std::optional<std::string> Reached(std::string_view named) const;

    /// Where a program on this machine reaches the address service, "host:port".
    std::string Address() const;
    /// The server's process.
    int Process() const { return holder; }

private:
    OwnServer(int holder, engine::ListeningSocket said, std::vector<engine::ListeningSocket> sockets)
        : holder(holder), said(said), sockets(std::move(sockets)) {}

    bool Takes(const engine::IpAddress& address) const;

    int holder;
    /// Where the file says that the address service listens.
    engine::ListeningSocket said;
    /// Those of the server's sockets on that port.
    std::vector<engine::ListeningSocket> sockets;
};
