#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "engine/io/json.h"

/// Finds the game server over HTTP: the address service names the version gate, and the gate the server.
class WebClient {
public:
    using OnResponse = std::function<void(const engine::JsonObject& gateReply)>;

    struct Settings {
        /// A host, or "host:port". An IPv6 host is in brackets.
        std::string addressService;
        /// What the client reports to the gate and the server.
        std::string version = "1.2";
        /// How long each service may stay silent, in real time.
        std::chrono::milliseconds addressTimeOut = std::chrono::seconds(3);
        std::chrono::milliseconds gateTimeOut = std::chrono::seconds(10);
    };

    static constexpr int webTryTimes = 3;
    static constexpr std::string_view GameName = "tilebang";

    /// `settings` must outlive the web client.
    explicit WebClient(const Settings& settings) : settings(settings) {}

    /// Asks the address service at `addressService`, "host:port", then the gate. Without an address it goes
    /// by that of an earlier run.
    engine::Routine GetServer(std::string addressService, OnResponse onResponse) const;
    /// Asks the gate at `server`. Without a usable reply it shows the lookup-failed box instead.
    engine::Routine CheckVer(std::string server, OnResponse onResponse) const;
    /// Stores the gate's address, unless it is not a host with an optional port. Returns whether it is one.
    static bool OnUpdateServerAddr(const std::string& server);

    static void ShowLookupFailed();

    /// The place for sending error reports. There is no service to take them.
    static void SendErrorLog(std::string_view /*errStr*/) {}
    static void CollectErr(std::string_view errStr);

private:
    const Settings& settings;
};
