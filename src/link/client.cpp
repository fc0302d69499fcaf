#include "link/client.h"

#include <algorithm>

#include "data/global.h"
#include "data/local_storage.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/io/device.h"
#include "link/own_server.h"
#include "link/restart.h"
#include "link/server_address.h"
#include "proto/decode.h"
#include "services/msg_box_manager.h"

namespace {

constexpr std::uint16_t kLocalGamePort = 9577;
constexpr std::string_view kPingTimer = "PingToServer";

std::string Unquoted(std::string text) {
    std::replace(text.begin(), text.end(), '"', ' ');
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

}  // namespace

void Client::OnCreate() {
    engine::LogInfo("Client created");
    engine::KeepAcrossScenes(Self());
    instance = this;

    cmdNotify.RegisterCallBack(protoPB::Ping, std::bind_front(&Client::PingFromServer, this));
    cmdNotify.RegisterCallBack(protoPB::Connect, std::bind_front(&Client::OnConnect, this));
    cmdNotify.RegisterCallBack(protoPB::CheckVersion, std::bind_front(&Client::OnCheckVersion, this));
    cmdNotify.RegisterCallBack(protoPB::Disconnect, std::bind_front(&Client::OnDisconnect, this));
    cmdNotify.RegisterCallBack(protoPB::GameCenterLogin, std::bind_front(&Client::OnGameCenterLogin, this));
}

void Client::Start() {
    // At every start, a restart's too: the server of this machine's folder may have stopped meanwhile, and
    // another program taken its port. The connection goes to the address found, so that the name cannot lead
    // elsewhere, and a login kept for the name as typed is known by it.
    const std::string named = WithDefaultPort(lookup.addressService, KelNet::Port);
    const auto own = OwnServer::Find();
    const auto reached = own ? own->Reached(named) : std::nullopt;
    if (reached) {
        engine::LogInfo("{} is the server of {}, at {}", named, OwnServer::Folder(), *reached);
        LocalStorage::PlayOnHomeServer(named);
    } else {
        LocalStorage::SetBuiltInServerAddress(named);
    }
    StartRoutine(webClient.GetServer(reached.value_or(named), std::bind_front(&Client::OnRespose, this)));
}

void Client::Update() {
    // No more than a full queue, so that a server which keeps it full cannot hold up the frame.
    for (std::size_t handled = 0; handled < PackageQueue::kCapacity; ++handled) {
        const auto package = RecvPackageQueue.Pop();
        if (!package) break;
        cmdNotify.DoCallBack(*package);
    }
    if (linkState == LinkState::Up) WatchSilence();
}

void Client::Send(Package pkg) {
    // Before the link is up, what is queued waits for it; a link that has been up and is down stays down, so
    // what would wait for it would wait for good.
    if (linkState != LinkState::Connecting && !net.IsConnected()) return LoseLink();
    SendPackageQueue.push(std::move(pkg));
}

void Client::Flush() {
    for (; net.IsConnected() && !SendPackageQueue.empty(); SendPackageQueue.pop()) {
        const Package& oldest = SendPackageQueue.front();
        net.Send(Package::BuildSendPackage(oldest.GetCmd(), oldest.GetData()));
    }
}

void Client::SetRoleID(int id) {
    engine::LogInfo("IdInRoom :{}", id);
    idInRoom = id;
}

void Client::OpenDownloadUrl() const {
    engine::Device::Get().OpenUrl(Unquoted(newVerUrl));
}

void Client::Disconnect() {
    engine::LogInfo("DisConnect()");
    net.DisConnect();
}

void Client::tmpConnect() {
    ConnectTo("127.0.0.1", kLocalGamePort);
}

void Client::DoCallBackFail(std::string_view err) {
    engine::Log(engine::LogLevel::Error, err);
    WebClient::SendErrorLog(err);
}

void Client::OnRespose(const engine::JsonObject& gateReply) {
    const std::string notice = gateReply.Text("maintain");
    const std::string server = gateReply.Text("server");
    const auto port = ParsePort(gateReply.Text("port"));

    if (!notice.empty()) {
        MsgBoxManager::Instance()->ShowMsgBox(EMsgBoxType::Info, {"提示", notice});
    } else if (!gateReply.Text("newver").empty()) {
        newVerUrl = gateReply.JsonText("newver");
        OfferDownload("版本过低", "已有更新版本,去下载最新版本");
    } else if (server.empty() || !port) {
        WebClient::ShowLookupFailed();
    } else {
        ConnectTo(server, *port);
    }
}

void Client::ConnectTo(const std::string& server, std::uint16_t port) {
    net.Connect(server, port);
    StartTimer("ConnectTimeOut", KelNet::ConnectTimeOut, [this] { net.OnConnectTimeOut(); });
}

void Client::OfferDownload(std::string title, std::string text) {
    const auto download = [client = engine::Ref<Client>(this)] { client->OpenDownloadUrl(); };
    MsgBoxManager::Instance()->ShowMsgBox(EMsgBoxType::Info, {std::move(title), std::move(text), download});
}

void Client::OnConnect(const Package& pkg) {
    if (pkg.GetData() != "\x01") {
        Restart::Offer("网络异常", "网络链接失败,尝试重新连接");
    } else if (linkState == LinkState::Connecting) {
        Enter(LinkState::CheckingVersion);
    }
}

void Client::OnCheckVersion(const Package& pkg) {
    const bool accepted = Decode<protoPB::CheckViersionRes>(pkg.GetData()).ischeck();
    if (linkState != LinkState::Refused && linkState != LinkState::Lost) {
        Enter(accepted ? LinkState::Up : LinkState::Refused);
    }
}

void Client::OnDisconnect(const Package& /*pkg*/) {
    LoseLink();
}

void Client::WatchSilence() {
    if (const std::uint64_t received = net.BytesReceived(); received != bytesHeard) {
        bytesHeard = received;
        lastHeard = engine::Time();
    } else if (engine::Reached(lastHeard + silenceLimit)) {
        engine::LogInfo("Nothing from the server for {} s: the link is lost", silenceLimit);
        LoseLink();
    }
}

// The socket, the next ping and the silence all notice, but the player is told once. A refused version has
// already shown the only way on, and no longer needs the link. A link that is given up is closed, even one
// whose socket still stands after a frame that cannot be read, so that the server sees the player go.
void Client::LoseLink() {
    net.DisConnect();
    if (linkState != LinkState::Refused && linkState != LinkState::Lost) Enter(LinkState::Lost);
}

void Client::Enter(LinkState next) {
    const LinkState last = std::exchange(linkState, next);
    switch (next) {
        case LinkState::Connecting: break;
        case LinkState::CheckingVersion: {
            protoPB::RequestCheckVersion request;
            request.set_version(lookup.version);
            Send(Package(protoPB::CheckVersion, request.SerializeAsString()));
            break;
        }
        case LinkState::Refused:
            StopSending();
            OfferDownload("提示", "客户端版本过低,请下载最新的客户端");
            break;
        case LinkState::Up:
            // A server that answers twice must not double the pings, nor put off the silence.
            CancelTimer(kPingTimer);
            RepeatTimer(kPingTimer, 0, pingRate, [this] { PingToServer(); });
            if (last != LinkState::Up) {
                bytesHeard = net.BytesReceived();
                lastHeard = engine::Time();
            }
            break;
        case LinkState::Lost:
            StopSending();
            // The box stands until its OK restarts: another box, such as a defeat's, only hides it for a
            // while.
            MsgBoxManager::Instance()->ShowStandingMsgBox(
                EMsgBoxType::Info, {"网络异常", "与服务器断开连接,尝试重启客户端", Restart::ReLoadInitScene},
                *this);
            break;
    }
}

void Client::StopSending() {
    CancelTimer(kPingTimer);
    SendPackageQueue = {};
}

void Client::PingToServer() {
    pingTime = engine::Time();
    protoPB::PingPong ping;
    ping.set_time(static_cast<float>(pingTime));
    Send(Package(protoPB::Ping, ping.SerializeAsString()));
}

void Client::PingFromServer(const Package& /*pkg*/) {
    netDelay = static_cast<int>((engine::Time() - pingTime) * 1000);
}

void Client::OnGameCenterLogin(const Package& pkg) {
    const auto reply = Decode<protoPB::GameCenterLoginRes>(pkg.GetData());
    if (auto& account = Global::Instance().GCData) {
        account->SetData(reply.alreadybinded(), reply.curcookie(), reply.oldcookie());
    }
}
