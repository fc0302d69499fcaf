#pragma once

#include <string>
#include <string_view>

#include "proto/protoPB.pb.h"

/// What the client keeps on the device between runs. A text that is not stored reads as empty.
///
/// Each server keeps a login of its own: "InitFlag", "Cookie", "PlayerName" and "DefalutServer" under their
/// plain names belong to the server that "HomeServer" names, and those of any other server have its address
/// joined on after an "@", as in "Cookie@192.168.1.20:9001". So naming yourself on one server never replaces
/// the login of another, and a file from before keeps its login where a client of any age looks for it. The
/// chosen character, "RoleType", is the device's.
class LocalStorage {
public:
    /// Where the client looks for the address service unless it is told otherwise.
    static constexpr std::string_view kBuiltInServerAddress = "127.0.0.1:9001";

    /// The address service that the client was started with, port included: the server whose login the
    /// calls below read and write, and the address that a registration leaves to fall back on.
    static void SetBuiltInServerAddress(std::string address);

    /// Whether a name was registered on this server and its login token is stored.
    static bool IsInited();
    /// Replaces this server's login with a new account, in one step, and leaves every other server's alone.
    /// Returns whether that reached the device; if not, the account is known for this run only.
    static bool SetInitFlag(const std::string& name, const std::string& cookie);

    /// The gate of this server to ask when its address service does not answer: a host, or "host:port".
    static void SetDefaultServerAddress(const std::string& address);
    static std::string GetDefalutServerAddress();

    /// This server's login token. It must never reach the log.
    static void SetCookie(const std::string& cookie);
    static std::string GetCookie();

    static void SetDefaultRole(protoPB::ERoleType rType);
    /// Stores RTHuman when there is no choice yet. A character that the logged-in account does not own, as
    /// after a trip to another server, reads as RTHuman and stays stored for the account that owns it.
    static protoPB::ERoleType GetDefaultRole();

    static std::string GetPlayerName();
    static void Clear();
};
