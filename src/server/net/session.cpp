#include "server/net/session.h"

#include <charconv>

#include <spdlog/spdlog.h>

#include "proto/decode.h"

namespace server {
namespace {

/// Major and minor.
using Version = std::pair<int, int>;
constexpr Version kOldestClient{1, 2};
constexpr int kDebugGems = 100;

/// A part that is missing or no number reads as 0.
Version ParseVersion(const std::string& text) {
    Version version{};
    const char* end = text.data() + text.size();
    const char* dot = std::from_chars(text.data(), end, version.first).ptr;
    if (dot != end && *dot == '.') std::from_chars(dot + 1, end, version.second);
    return version;
}

}  // namespace

Session::~Session() {
    LogOut();
}

void Session::Receive(std::string_view bytes) {
    reader.Append(bytes);
    try {
        while (link.IsOpen()) {
            const auto frame = reader.Next();
            if (!frame) break;
            heardAt = game.now;
            HandleOrSkip(*frame);
        }
    } catch (const std::exception& error) {
        // A bad length, or a failed database. Most refusals show nothing on the client; a lost link does.
        link.Close(error.what());
    }
}

void Session::CloseIfSilent() {
    if (game.now - heardAt > kSilenceLimit) link.Close("silent for too long");
}

void Session::HandleOrSkip(const Frame& frame) {
    try {
        Handle(frame);
    } catch (const DecodeError& error) {
        spdlog::warn("{}: {}", EnumName(frame.command), error.what());
    }
}

void Session::Handle(const Frame& frame) {
    switch (frame.command) {
        case protoPB::CheckVersion: return CheckVersion(Decode<protoPB::RequestCheckVersion>(frame.body));
        case protoPB::Ping: return AnswerPing(Decode<protoPB::PingPong>(frame.body));
        case protoPB::ReqRegister: return Register(Decode<protoPB::RequestRegister>(frame.body));
        case protoPB::ReqLogin: return LogIn(Decode<protoPB::RequestLogin>(frame.body));
        default:
            if (player) HandleLoggedIn(*player, frame);
    }
}

void Session::HandleLoggedIn(const Player& self, const Frame& frame) {
    Lobby& lobby = game.lobby;
    switch (frame.command) {
        case protoPB::ReqRoomInfos: return lobby.Enter(self);
        case protoPB::CreateRoom: return lobby.Create(self, Decode<protoPB::CreateRoomRequest>(frame.body));
        case protoPB::IntoRoomByID: return lobby.Join(self, Decode<protoPB::IntoRoomRequest>(frame.body));
        case protoPB::RoomRoles:
        case protoPB::TutorialRoomInfo: return lobby.Describe(self, frame.command);
        case protoPB::ReqOperate: return lobby.Operate(self, Decode<protoPB::OperatePackage>(frame.body));
        case protoPB::ExitRoom: return lobby.Leave(self);
        case protoPB::MallRequest: return Unlock(self, Decode<protoPB::UnlockRoleRequest>(frame.body));
        case protoPB::Debug: return RunDebugCommand(self, Decode<protoPB::DebugRequest>(frame.body));
        case protoPB::BindGameCenter: return RefuseGameCenter();
        default: return;
    }
}

void Session::CheckVersion(const protoPB::RequestCheckVersion& request) {
    protoPB::CheckViersionRes answer;
    answer.set_ischeck(ParseVersion(request.version()) >= kOldestClient);
    link.Send(protoPB::CheckVersion, answer);
}

void Session::AnswerPing(const protoPB::PingPong& ping) {
    protoPB::PingPong pong;  // Not `ping` itself, which keeps any unknown fields that came with it.
    pong.set_time(ping.time());
    link.Send(protoPB::Ping, pong);
}

void Session::Register(const protoPB::RequestRegister& request) {
    const auto token = game.accounts.Register(request.rolename());
    protoPB::ResponseRegister answer;
    answer.set_error(token ? protoPB::SE_NoneErr : protoPB::SE_RegisterFailed);
    answer.set_cookie(token.value_or(""));
    link.Send(protoPB::ReqRegister, answer);
}

void Session::LogIn(const protoPB::RequestLogin& request) {
    LogOut();
    protoPB::LoginResponse answer;
    if (const auto account = game.accounts.FindByToken(request.cookie())) {
        answer.set_state(true);
        *answer.mutable_roleinfo() = game.accounts.Load(*account);
        if (Link* earlier = std::exchange(game.logins[*account], &link))
            earlier->Close("logged in elsewhere");
        player.emplace(Player{link, *account});
        spdlog::info("account {} logged in", *account);
    }
    link.Send(protoPB::ReqLogin, answer);
}

void Session::LogOut() {
    if (!player) return;
    game.lobby.Leave(*player);
    const auto login = game.logins.find(player->account);
    if (login != game.logins.end() && login->second == &link) game.logins.erase(login);
    player.reset();
}

void Session::Unlock(const Player& self, const protoPB::UnlockRoleRequest& request) {
    const protoPB::PawnCfgData* pawn = game.tables.FindPawn(request.roletype());
    const bool bought = pawn && game.accounts.Unlock(self.account, *pawn, request.isgem());
    const protoPB::RoleData profile = game.accounts.Load(self.account);

    protoPB::UnlockRoleResponse answer;
    if (bought) {
        answer.set_err(protoPB::SE_NoneErr);
    } else if (pawn && !Owns(profile, request.roletype())) {
        answer.set_err(protoPB::SE_MoneyNotEnough);
    }
    answer.set_lockroletype(request.roletype());
    answer.set_curgem(profile.gem());
    answer.set_curgold(profile.gold());
    link.Send(protoPB::MallRequest, answer);
}

void Session::RunDebugCommand(const Player& self, const protoPB::DebugRequest& request) {
    if (game.allowDebug && request.cmd() == "addgem")
        game.accounts.Credit(self.account, {.gems = kDebugGems});
}

/// Anyone could claim any identity, and nothing here can verify one.
void Session::RefuseGameCenter() {
    protoPB::BindGameCenterRes refusal;
    refusal.set_err(protoPB::SE_UnKownError);
    link.Send(protoPB::BindGameCenter, refusal);
}

}  // namespace server
