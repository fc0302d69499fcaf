#pragma once

#include <optional>
#include <queue>
#include <string>

#include "engine/core/component.h"
#include "link/cmd_notify.h"
#include "link/kel_net.h"
#include "link/package_queue.h"
#include "link/web_client.h"

/// The connection object. It finds the server, connects, has the version checked and pings; each frame it
/// hands what has arrived to the command table and sends what was queued. It lasts until a restart.
/// Most code wants send.h and command_handlers.h, and only the player's number from here.
class Client : public engine::Component {
public:
    /// Empty before the first scene, and for the rest of the frame in which a restart begins.
    static engine::Ref<Client> GetInstance() { return instance; }

    /// What the client reports to the gate and the server.
    static inline std::string Version = "1.2";
    /// Becomes `Version` at creation.
    std::string VersionVal = Version;
    /// The page that the update boxes open, unless the gate names another.
    std::string newVerUrl;

    /// Set with the object: where the lookup begins, and how long each web service may keep silent.
    WebClient::Settings lookup;

    /// Queues the package. Finding the link down, it shows the link-lost box unless that has been shown.
    void Send(Package pkg);
    /// Passes the queue to the link, if that is up. Each frame ends with this.
    void Flush();
    bool IsConnected() const { return net.IsConnected(); }

    /// The local player's number in the room; -1 until a room is joined.
    int LocalRoleID() const { return idInRoom; }
    bool IsLocalRole(int id) const { return id == idInRoom; }
    void SetRoleID(int id);

    /// Of the last ping, in milliseconds.
    int GetNetDelay() const { return netDelay; }

    void OpenDownloadUrl() const;
    void Disconnect();
    /// For developers: connects straight to a server on this machine.
    void tmpConnect();

    static void DoCallBackFail(std::string_view err);

    // What has come in and awaits its handler, for a test that stands in for the link or between it and the
    // handlers. Any thread.

    /// As if the link had brought it.
    void Receive(Package pkg) { RecvPackageQueue.Push(std::move(pkg)); }
    std::optional<Package> TakeReceived() { return RecvPackageQueue.Pop(); }
    std::size_t ReceivedCount() const { return RecvPackageQueue.Count(); }

    /// How many commands have a handler.
    std::size_t HandlerCount() const { return cmdNotify.Count(); }

private:
    /// The one way into the command table.
    friend class CommandHandlers;

    /// Seconds.
    static constexpr float pingRate = 1;
    /// Seconds of game time. The server answers every ping, so a link that brings nothing for this long is
    /// dead whatever the socket says. On the game clock, a stalled frame counts as a short one.
    static constexpr double silenceLimit = 10;

    void OnCreate() override;
    void Start() override;
    void Update() override;
    /// After every Update, so that a step is reported in the frame in which it is taken.
    void LateUpdate() override { Flush(); }
    void OnDestroy() override { net.DisConnect(); }

    void OnRespose(const engine::JsonObject& gateReply);
    void ConnectTo(const std::string& server, std::uint16_t port);
    void OfferDownload(std::string title, std::string text);
    void PingToServer();
    void WatchSilence();
    void ReportLinkLost();

    void PingFromServer(const Package& pkg);
    void OnConnect(const Package& pkg);
    void OnCheckVersion(const Package& pkg);
    void OnDisconnect(const Package& pkg);
    void OnGameCenterLogin(const Package& pkg);

    static inline engine::Ref<Client> instance;
    CmdNotify cmdNotify;
    WebClient webClient{lookup};
    PackageQueue RecvPackageQueue;
    std::queue<Package> SendPackageQueue;
    int idInRoom = -1;
    /// When the last ping left, in seconds of game time.
    double pingTime = 0;
    int netDelay = 0;
    bool bConnectSuccess = false;
    bool versionRefused = false;
    bool linkLost = false;
    /// From the accepted version on: what the link had brought by the last look, and when that grew.
    bool watchingSilence = false;
    std::uint64_t bytesHeard = 0;
    double lastHeard = 0;
    /// Last, so that it closes before anything that its completions use is gone.
    KelNet net{RecvPackageQueue};
};
