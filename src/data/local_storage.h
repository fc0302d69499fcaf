#pragma once

#include <string>
#include <string_view>

#include "proto/protoPB.pb.h"

/// What the client keeps on the device between runs. A text that is not stored reads as empty.
///
/// Each server keeps a login of its own and the character chosen there: "InitFlag", "Cookie", "PlayerName",
/// "DefalutServer" and "RoleType" under their plain names are the home login, that of the server of this
/// machine's own folder, and those of any other server have its address joined on after an "@", as in
/// "Cookie@192.168.1.20:9001". So naming yourself or choosing a character on one server never changes
/// another's, and no other server is ever sent the home login.
///
/// Files from before keep what they hold where they hold it: the plain names belong to the address that
/// "HomeServer" names, and a login kept for the built-in address is the home one, as the run script kept it
/// there. Another server that is found at the built-in address, not the folder's, keeps its login as
/// "Cookie@another@127.0.0.1:9001".
class LocalStorage {
public:
    /// Where the client looks for the address service unless it is told otherwise.
    static constexpr std::string_view kBuiltInServerAddress = "127.0.0.1:9001";

    /// Plays on a server other than the folder's own, at the address service `address` as the player named
    /// it, port included: the server whose login the calls below read and write, and the address that a
    /// registration leaves to fall back on.
    static void SetBuiltInServerAddress(std::string address);
    /// Plays on the server of this machine's own folder, with the home login. `namedAs` is the address as
    /// the player named it, port included: while the home login is missing, one kept for that address
    /// becomes it, and the one kept for that address stays as it was.
    static void PlayOnHomeServer(const std::string& namedAs);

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
    /// This server's choice; stores RTHuman when there is none yet. A character that the logged-in account
    /// does not own reads as RTHuman, and stays stored.
    static protoPB::ERoleType GetDefaultRole();

    static std::string GetPlayerName();
    static void Clear();
};
