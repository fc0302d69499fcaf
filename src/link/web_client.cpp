/*
 * Looks up the gate's address, then asks the gate for its reply, as routines that poll their
 * requests once a frame. GetServer passes the address on through LocalStorage: a good answer is
 * stored there, and whatever is stored afterwards goes to CheckVer. CheckVer ends in either the
 * callback or the lookup-failed box.
 */
#include "link/web_client.h"

#include "data/local_storage.h"
#include "engine/core/log.h"
#include "engine/io/encoding.h"
#include "engine/net/http_request.h"
#include "link/kel_net.h"
#include "link/restart.h"
#include "link/server_address.h"

namespace {

/// Both services answer with one JSON object in Base64.
std::optional<engine::JsonObject> ReplyOf(const engine::HttpRequest& request) {
    const auto json = engine::DecodeBase64(request.Body());
    return json ? engine::JsonObject::Parse(*json) : std::nullopt;
}

}  // namespace

// The parameters are taken by value because the routine outlives the call: it suspends between
// frames and still needs them afterwards.
engine::Routine WebClient::GetServer(std::string addressService, OnResponse onResponse) const {
    const std::string url = fmt::format("http://{}/api/ServerAddress.php?game={}", addressService, GameName);
    std::string_view source = "the last one known for this server, as its address service did not answer";
    for (int attempt = 1; attempt <= webTryTimes; ++attempt) {
        engine::HttpRequest request(url, settings.addressTimeOut);
        while (!request.Poll()) co_await engine::NextFrame{};
        // Only a network error is worth another try. An answer ends the loop even if it is
        // unusable, while three silent attempts at the default time-out take about nine seconds.
        if (!request.IsNetworkError()) {
            const auto reply = ReplyOf(request);
            source = reply && OnUpdateServerAddr(reply->Text("server"))
                         ? "named by the address service"
                         : "the last one known for this server, as its address service named none";
            break;
        }
        engine::LogError("errTryTimes:{} the address service at {}: {}", attempt, request.Address(),
                         request.Error());
    }

    // Read after the loop, so it yields the address just stored or, failing that, the one from an
    // earlier run.
    const std::string gate = LocalStorage::GetDefalutServerAddress();
    if (gate.empty()) source = "none is known for this server";
    engine::LogInfo("api address:{} ({})", gate, source);
    co_await CheckVer(gate, std::move(onResponse));
}

engine::Routine WebClient::CheckVer(std::string server, OnResponse onResponse) const {
    std::optional<engine::JsonObject> reply;
    // Without a host, the URL's path would be taken for one.
    if (!server.empty()) {
        engine::HttpRequest request(
            fmt::format("http://{}/gate?game={}&ver={}", server, GameName, settings.version),
            settings.gateTimeOut);
        while (!request.Poll()) co_await engine::NextFrame{};
        if (request.IsNetworkError())
            engine::LogError("the gate at {}: {}", request.Address(), request.Error());
        reply = ReplyOf(request);
    }

    // An empty `server` arrives here without a reply and so shares the path of a body that is not
    // Base64 or not JSON.
    if (reply) {
        onResponse(*reply);
    } else {
        ShowLookupFailed();
    }
}

bool WebClient::OnUpdateServerAddr(const std::string& server) {
    if (!IsHostWithOptionalPort(server)) return false;
    if (server != LocalStorage::GetDefalutServerAddress()) LocalStorage::SetDefaultServerAddress(server);
    return true;
}

void WebClient::ShowLookupFailed() {
    Restart::Offer("提示", "获取服务地址失败,请尝试重启游戏");
}

void WebClient::CollectErr(std::string_view errStr) {
    engine::Log(engine::LogLevel::Error, errStr);
}
