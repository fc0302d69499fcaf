#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "proto/protoPB.pb.h"

/// What the client keeps on the device between runs. A text that is not stored reads as empty.
class LocalStorage {
public:
    /// Where the client looks for the address service unless it is told otherwise.
    static constexpr std::string_view kBuiltInServerAddress = "127.0.0.1:9001";

    /// The server address that a registration leaves behind, until the next lookup names another: the address
    /// service that the client was started with, port included.
    static void SetBuiltInServerAddress(std::string address) { builtInServerAddress = std::move(address); }

    /// Whether a name was registered on this device and its login token is stored.
    static bool IsInited();
    /// Replaces every setting with those of a new account, in one step. Returns whether that reached the
    /// device; if not, the account is known for this run only.
    static bool SetInitFlag(const std::string& name, const std::string& cookie);

    /// A host, or "host:port".
    static void SetDefaultServerAddress(const std::string& address);
    static std::string GetDefalutServerAddress();

    /// The login token. It must never reach the log.
    static void SetCookie(const std::string& cookie);
    static std::string GetCookie();

    static void SetDefaultRole(protoPB::ERoleType rType);
    /// Stores RTHuman when there is no choice yet.
    static protoPB::ERoleType GetDefaultRole();

    static std::string GetPlayerName();
    static void Clear();

private:
    static inline std::string builtInServerAddress{kBuiltInServerAddress};
};
