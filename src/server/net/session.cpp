/*
 * Turns a client's raw bytes into frames and acts on them. Receive stores the bytes, Resume takes
 * frames out while the link is open and the step's share lasts, and Handle picks the method by
 * command. Four commands are served to strangers; the rest need `player`. LogIn enters the session
 * in game.logins and game.players, and LogOut takes it out of both and out of the lobby.
 */
#include "server/net/session.h"

#include <charconv>

#include <spdlog/spdlog.h>

namespace server {
namespace {

/// Major and minor.
using Version = std::pair<int, int>;
// Pairs compare as numbers, major first: 1.10 and 2.0 pass, while a bare "1" reads as 1.0 and does
// not.
constexpr Version kOldestClient{1, 2};
constexpr int kDebugGems = 100;

/// A part that is missing or no number reads as 0.
Version ParseVersion(const std::string& text) {
    Version version{};
    const char* end = text.data() + text.size();
    // Where no digit stands first, the pointer comes back unmoved, so "x.5" stops at the x and
    // reads as 0.0, while ".5" goes on and reads as 0.5.
    const char* dot = std::from_chars(text.data(), end, version.first).ptr;
    if (dot != end && *dot == '.') std::from_chars(dot + 1, end, version.second);
    return version;
}

}  // namespace

Session::~Session() {
    // The lobby knows a player by the address of `player`, so it must let go before that member is
    // destroyed.
    LogOut();
}

void Session::Receive(std::string_view bytes) {
    reader.Append(bytes);
    Resume();
}

void Session::Resume() {
    // The count belongs to the step and not to the call, so several Receives within one step share
    // a single allowance.
    if (framesCountedAt != game.now) {
        framesCountedAt = game.now;
        framesActedOn = 0;
    }
    try {
        // Both are asked again before each frame, since the last one may have closed the link or
        // used up the share. What is left stays in the reader.
        while (link.IsOpen() && !IsSated()) {
            const auto frame = reader.Next();
            if (!frame) break;
            ++framesActedOn;
            // Set before the body is decoded, so even a frame that is then refused shows that the
            // client is there.
            heardAt = game.now;
            HandleOrSkip(*frame);
        }
    } catch (const std::exception& error) {
        // A bad length, or a failed database. Most refusals show nothing on the client; a lost link does.
        link.Close(error.what());
    }
}

void Session::CloseIfSilent() {
    if (game.now - heardAt > kSilenceLimit) return link.Close("silent for too long");
    if (!introduced && !player && game.now - startedAt > game.limits.handshakeDeadline)
        return link.Close("did not ask for the version check in time");
    // Runs from the last logout, not from the start of the link, so a player who has just logged
    // out has the full time to log in again.
    if (!player && game.now - strangerSince > game.limits.loginDeadline) link.Close("did not log in in time");
}

void Session::HandleOrSkip(const Frame& frame) {
    try {
        Handle(frame);
    } catch (const DecodeError& error) {
        Refuse(frame, error);
    }
}

void Session::Refuse(const Frame& frame, const DecodeError& error) {
    // The quota is the household's, so several links from there share it. A line left out changes
    // neither the answer nor the count below.
    if (game.quotas.TakeLogLine(peer.household, game.now))
        spdlog::warn("{} {}: {}", peer.name, EnumName(frame.command), error.what());
    // Not valid UTF-8, say, which the client could not show either.
    if (frame.command == protoPB::ReqRegister) {
        protoPB::ResponseRegister refusal;
        refusal.set_error(protoPB::SE_RegisterFailed);
        link.Send(protoPB::ReqRegister, refusal);
    }
    // An honest client sends none of these.
    if (++undecodable >= game.limits.undecodableFrames)
        link.Close(std::to_string(undecodable) + " frames that do not decode");
}

void Session::Handle(const Frame& frame) {
    switch (frame.command) {
        case protoPB::CheckVersion: return CheckVersion(Decode<protoPB::RequestCheckVersion>(frame.body));
        case protoPB::Ping: return AnswerPing(Decode<protoPB::PingPong>(frame.body));
        case protoPB::ReqRegister: return Register(Decode<protoPB::RequestRegister>(frame.body));
        case protoPB::ReqLogin: return LogIn(Decode<protoPB::RequestLogin>(frame.body));
        default:
            // Before login any other command is dropped without an answer, and the link stays
            // open.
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
        case protoPB::ReqOperate:
            // The clock has learned from the pings so far, and tells the room how the operation's
            // sending relates to its arrival.
            return lobby.Operate(self, Decode<protoPB::OperatePackage>(frame.body),
                                 clock.TransitOf(game.now));
        case protoPB::ExitRoom: return lobby.Leave(self);
        case protoPB::MallRequest: return Unlock(self, Decode<protoPB::UnlockRoleRequest>(frame.body));
        case protoPB::Debug: return RunDebugCommand(self, Decode<protoPB::DebugRequest>(frame.body));
        case protoPB::BindGameCenter: return RefuseGameCenter();
        default: return;
    }
}

void Session::CheckVersion(const protoPB::RequestCheckVersion& request) {
    introduced = true;
    protoPB::CheckViersionRes answer;
    answer.set_ischeck(ParseVersion(request.version()) >= kOldestClient);
    link.Send(protoPB::CheckVersion, answer);
}

void Session::AnswerPing(const protoPB::PingPong& ping) {
    clock.Ping(ping.time(), game.now);
    protoPB::PingPong pong;  // Not `ping` itself, which keeps any unknown fields that came with it.
    pong.set_time(ping.time());
    link.Send(protoPB::Ping, pong);
}

void Session::Register(const protoPB::RequestRegister& request) {
    introduced = true;
    const std::string& name = request.rolename();
    // Refusals of a name cost nothing, so only the accounts opened are counted.
    const bool allowed = IsValidName(name) && game.quotas.TakeRegistration(peer.household, game.now);
    // Opening an account does not log in: the client sends this token back as the cookie of a
    // login. A bad name, a spent quota and a refusal by the accounts all get the same error and an
    // empty cookie.
    const auto token = allowed ? game.accounts.Register(name) : std::nullopt;
    protoPB::ResponseRegister answer;
    answer.set_error(token ? protoPB::SE_NoneErr : protoPB::SE_RegisterFailed);
    answer.set_cookie(token.value_or(""));
    link.Send(protoPB::ReqRegister, answer);
}

void Session::LogIn(const protoPB::RequestLogin& request) {
    introduced = true;
    // Comes before the limits are checked, so that the session's own place is free: with 4 players
    // of 4, one who logs in again is counted against 3. A login with an unknown cookie therefore
    // leaves the session logged out.
    LogOut();
    protoPB::LoginResponse answer;
    if (const auto account = game.accounts.FindByToken(request.cookie())) {
        // Closed, as a stranger is when there are too many: the client tries again later.
        if (!HasRoomForAPlayer()) return link.Close("too many players from there, or in all");
        // The profile is loaded before anything is recorded, so a database that fails here leaves
        // logins, players and `player` as they were.
        answer.set_state(true);
        *answer.mutable_roleinfo() = game.accounts.Load(*account);
        // The new link is stored before the earlier one is closed. When the earlier session logs
        // out, it finds a link that is not its own and leaves the entry alone.
        if (Link* earlier = std::exchange(game.logins[*account], &link))
            earlier->Close("logged in elsewhere");
        player.emplace(Player{link, *account});
        // `peer` is counted as a player while `player` is set, and LogOut relies on that to take
        // off exactly one.
        game.players.Add(peer);
        if (game.quotas.TakeLogLine(peer.household, game.now))
            spdlog::info("{} logged in as account {}", peer.name, *account);
    }
    // For an unknown cookie the state stays unset, and the client may try again until the login
    // deadline.
    link.Send(protoPB::ReqLogin, answer);
}

bool Session::HasRoomForAPlayer() const {
    const Limits& limits = game.limits;
    return !game.players.Excess(peer, limits.players, limits.playersPerAddress, limits.householdsPerNetwork);
}

void Session::LogOut() {
    if (!player) return;
    // Must come before the reset below, because the lobby's maps hold a pointer to this very
    // Player and use its link.
    game.lobby.Leave(*player);
    const auto login = game.logins.find(player->account);
    if (login != game.logins.end() && login->second == &link) game.logins.erase(login);
    player.reset();
    strangerSince = game.now;
    game.players.Remove(peer);
}

void Session::Unlock(const Player& self, const protoPB::UnlockRoleRequest& request) {
    const protoPB::PawnCfgData* pawn = game.tables.FindPawn(request.roletype());
    const bool bought = pawn && game.accounts.Unlock(self.account, *pawn, request.isgem());
    // Loaded after the purchase, so the gems and gold in the answer are right whether or not it
    // went through.
    const protoPB::RoleData profile = game.accounts.Load(self.account);

    protoPB::UnlockRoleResponse answer;
    if (bought) {
        answer.set_err(protoPB::SE_NoneErr);
    } else if (pawn && !Owns(profile, request.roletype())) {
        // The character exists and is still not owned, so the price was the obstacle. For one
        // already owned, or not in the tables, the error is left unset.
        answer.set_err(protoPB::SE_MoneyNotEnough);
    }
    answer.set_lockroletype(request.roletype());
    answer.set_curgem(profile.gem());
    answer.set_curgold(profile.gold());
    link.Send(protoPB::MallRequest, answer);
}

void Session::RunDebugCommand(const Player& self, const protoPB::DebugRequest& request) {
    // Nothing is sent back; the new total shows in the next answer that carries the profile.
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
