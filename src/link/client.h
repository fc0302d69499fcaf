#pragma once

#include <optional>
#include <queue>
#include <string>

#include "engine/core/component.h"
#include "link/cmd_notify.h"
#include "link/command_handlers.h"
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

    /// `lookup`, with the version that the client reports to the gate and the server, is fixed for the life
    /// of the object.
    explicit Client(WebClient::Settings lookup) : lookup(std::move(lookup)) {}

    /// The page that the update boxes open, unless the gate names another.
    std::string newVerUrl;

    /// Queues the package, unless the link has been up and is down: then it is dropped, and the link-lost box
    /// is shown unless that or the refused version's box has been.
    void Send(Package pkg);
    /// Passes the queue to the link, if that is up. Each frame ends with this.
    void Flush();
    /// How many packages wait to be sent.
    std::size_t QueuedCount() const { return SendPackageQueue.size(); }
    bool IsConnected() const { return net.IsConnected(); }
    /// Whether the server has accepted the version, and the link has not been lost since.
    bool IsUp() const { return linkState == LinkState::Up; }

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
    /// The one way into the command table.
    CmdNotify& Commands(CommandHandlers::Key /*only they*/) { return cmdNotify; }

private:
    /// Each moves only through Enter(). After the gate named the server: connecting; then checking the
    /// version; then up, with pings and a watch on silence, or refused. Refused and lost are ends: the player
    /// has been shown the only way on.
    enum class LinkState { Connecting, CheckingVersion, Refused, Up, Lost };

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
    /// Once the link is lost or the version refused: no more pings, and what waits for the link is dropped.
    void StopSending();
    void PingToServer();
    void WatchSilence();
    void Enter(LinkState next);
    /// However the loss was found.
    void LoseLink();

    void PingFromServer(const Package& pkg);
    void OnConnect(const Package& pkg);
    void OnCheckVersion(const Package& pkg);
    void OnDisconnect(const Package& pkg);
    void OnGameCenterLogin(const Package& pkg);

    static inline engine::Ref<Client> instance;
    const WebClient::Settings lookup;
    CmdNotify cmdNotify;
    WebClient webClient{lookup};
    PackageQueue RecvPackageQueue;
    std::queue<Package> SendPackageQueue;
    int idInRoom = -1;
    /// When the last ping left, in seconds of game time.
    double pingTime = 0;
    int netDelay = 0;
    LinkState linkState = LinkState::Connecting;
    /// While up: what the link had brought by the last look, and when that grew.
    std::uint64_t bytesHeard = 0;
    double lastHeard = 0;
    /// Last, so that it closes before anything that its completions use is gone.
    KelNet net{RecvPackageQueue};
};
