/*
 * Drives the game server without sockets, through five clients whose behaviour is decided by the
 * input bytes. Mob sets up accounts, then picks a client and a step until the input ends; a Peer
 * hands each frame straight to its Session, and answers come back through Write. Faults are
 * gathered in Finds, because throwing inside the server's callbacks would be caught there, and are
 * thrown between steps. At the end every link is closed, and no room or login may be left.
 */
#include <array>
#include <optional>
#include <span>

#include <spdlog/spdlog.h>

#include "fuzz/finds.h"
#include "fuzz/targets.h"
#include "fuzz/wild_values.h"
#include "proto/decode.h"
#include "server/net/session.h"

namespace fuzz {
namespace {

namespace pb = protoPB;
using namespace std::chrono_literals;
using server::Frame;

/// The server's end of one connection, without the socket.
class Peer : public server::Link {
public:
    Peer(server::Game& game, Finds& finds) : finds(finds), session(game, *this) {}
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;
    // Closed here, while the session still exists and virtual calls still reach this class.
    ~Peer() override { Close("left"); }

    void Say(const Frame& frame) {
        // A longer body is left unsent, since a link dropped over it would count as a find.
        if (frame.body.size() > server::kMaxClientBody) return;
        session.Receive(EncodeFrame(frame, server::Sender::Client));
    }
    void SayRaw(const std::string& bytes) {
        // This is never reset, as stray bytes may spoil the reading of well-formed frames that
        // follow on the same link.
        garbled = true;
        session.Receive(bytes);
    }
    void CloseIfSilent() { session.CloseIfSilent(); }

private:
    void Write(std::string_view bytes) override {
        heard.Append(bytes);
        while (const auto frame = heard.Next()) {
            if (Tracing()) Trace("    answer " + EnumName(frame->command));
        }
    }

    /// The server answers any exception by dropping the link. Only a broken stream deserves that.
    void OnClose(std::string_view reason) override {
        // After raw bytes a FrameError is a fair reason to drop the link, but any other exception
        // is a find; before them every exception is. A close outside a handler, such as the one in
        // the destructor, adds nothing.
        if (garbled ? HandlingOtherThan<server::FrameError>() : std::current_exception() != nullptr) {
            finds.Add(fmt::format("link dropped: {}", reason));
        }
    }

    Finds& finds;
    bool garbled = false;
    server::FrameReader heard{server::Sender::Server};
    server::Session session;
};

/// Clients who know the way into a match, and otherwise do as they please.
class Mob {
public:
    explicit Mob(std::string_view input) : choices(input) {
        game.allowDebug = true;
        // Four clients get rich accounts; the last gets one without the added gems and unlocks.
        for (std::string& token : std::span(tokens).first(kPeers - 1)) token = RichAccount();
        tokens.back() = game.accounts.Register("Bo").value();
        for (std::size_t who = 0; who < kPeers; ++who) Connect(who, who);
    }

    void Run() {
        while (!choices.Done()) {
            Step(choices.Below(kPeers));
            // A dropped client is back at once but not logged in, so the next step finds an open
            // link whoever it picks. A later Connect step may log it in.
            for (std::size_t who = 0; who < kPeers; ++who) {
                if (!peers[who]->IsOpen()) Connect(who, std::nullopt);
            }
            finds.ThrowIfAny();
        }
        // The links close first and the clock then moves one step, so the game can clear up before
        // it is asked what is left.
        for (auto& peer : peers) peer.reset();
        game.AdvanceTo(game.now + server::kStep);
        if (!game.lobby.Rooms().empty() || !game.logins.empty())
            finds.Add("a room or a login outlives its links");
        finds.ThrowIfAny();
    }

private:
    static constexpr std::size_t kPeers = 5;

    std::string RichAccount() {
        std::string token = game.accounts.Register("Ann").value();
        const server::AccountId account = game.accounts.FindByToken(token).value();
        game.accounts.Credit(account, {.gems = 1'000'000});
        // Both bounds are included, and each number between them must have a pawn in the tables,
        // as the result is dereferenced.
        for (int type = pb::RTOldMan; type <= pb::ERoleType_MAX; ++type) {
            game.accounts.Unlock(account, *game.tables.FindPawn(static_cast<pb::ERoleType>(type)), true);
        }
        return token;
    }

    void Connect(std::size_t who, std::optional<std::size_t> account) {
        // Replacing a peer destroys the old one first, which closes its link.
        peers[who].emplace(game, finds);
        if (!account) return;
        pb::RequestLogin login;
        login.set_cookie(tokens[*account]);
        peers[who]->Say(server::MessageFrame(pb::ReqLogin, login));
    }

    void Step(std::size_t who) {
        Peer& peer = *peers[who];
        const int draw = choices.Below(100);
        Trace(fmt::format("peer {}, step {}", who, draw));
        if (draw < 30) return ActOnCell(peer);
        if (draw < 60) return peer.Say(WildOperation());
        if (draw < 85) return Wait();
        if (draw < 91) return peer.Say(WildRequest());
        if (draw < 95) return Gather(who);
        // One time in four the login uses an account drawn from all five, so two links may hold
        // the same one.
        if (draw < 98) return Connect(who, choices.OneIn(4) ? choices.Below(kPeers) : who);
        if (draw < 99) return peer.Say({static_cast<pb::EClientMsg>(choices.Below(256)), {}});
        peer.SayRaw(choices.Bytes(choices.Below(16)));
    }

    void Wait() {
        const server::Time time =
            choices.OneIn(64) ? 59s : choices.Among({20ms, 100ms, 300ms, 1000ms, 3000ms});
        // Every client pings right before the clock moves, so the silence checked afterwards is
        // this one wait: at most 5 s in the usual draws, and 59 or 61 s in the rare long one.
        for (auto& peer : peers) peer->Say({pb::Ping, {}});
        game.AdvanceTo(game.now + time + (choices.OneIn(8) ? 2s : 0s));
        for (auto& peer : peers) peer->CloseIfSilent();
    }

    Frame WildRequest() {
        using Request = std::pair<pb::EClientMsg, const google::protobuf::Descriptor*>;
        const auto [command, type] = choices.Among<Request>({
            {pb::CheckVersion, pb::RequestCheckVersion::descriptor()},
            {pb::Ping, pb::PingPong::descriptor()},
            {pb::ReqRegister, pb::RequestRegister::descriptor()},
            {pb::ReqLogin, pb::RequestLogin::descriptor()},
            {pb::ReqRoomInfos, pb::ReqRoomRoles::descriptor()},
            {pb::CreateRoom, pb::CreateRoomRequest::descriptor()},
            {pb::IntoRoomByID, pb::IntoRoomRequest::descriptor()},
            {pb::RoomRoles, pb::ReqRoomRoles::descriptor()},
            {pb::TutorialRoomInfo, pb::ReqRoomRoles::descriptor()},
            {pb::ReqOperate, pb::OperatePackage::descriptor()},
            {pb::ExitRoom, pb::ReqRoomRoles::descriptor()},
            {pb::MallRequest, pb::UnlockRoleRequest::descriptor()},
            {pb::Debug, pb::DebugRequest::descriptor()},
            {pb::BindGameCenter, pb::BindGameCenterReq::descriptor()},
        });
        return {command, values.Encoded(type)};
    }

    Frame WildOperation() {
        using Operation = std::pair<pb::EOpType, const google::protobuf::Descriptor*>;
        const auto [operation, type] = choices.Among<Operation>({
            {pb::Move, pb::OpMove::descriptor()},
            {pb::Move, pb::OpMove::descriptor()},
            {pb::OpSkill, pb::OpUseSkill::descriptor()},
            {pb::OpSkill, pb::OpUseSkill::descriptor()},
            {pb::DropBomb, pb::OpDropBomb::descriptor()},
            {pb::PickUpBuff, pb::PickBombBuffProp::descriptor()},
            {pb::OpReady, pb::Ready::descriptor()},
            {pb::SelectTeam, pb::OpSelectTeam::descriptor()},
        });
        // Drawn in its own statement because Encoded may draw too, and the order in which
        // arguments are evaluated is not fixed.
        const int claimedPlayer = values.Player();
        return server::OperationFrame(operation, claimedPlayer, values.Encoded(type));
    }

    /// Goes to a cell, since the server heeds nothing from afar.
    void ActOnCell(Peer& peer) {
        pb::OpDropBomb action;
        action.set_gid(values.Cell());
        pb::OpMove move;
        move.set_x(values.X());
        move.set_y(values.Y());
        peer.Say(server::OperationFrame(pb::Move, 0, move));
        peer.Say(server::OperationFrame(choices.OneIn(3) ? pb::PickUpBuff : pb::DropBomb, 0, action));
    }

    pb::ERoleType Character() { return static_cast<pb::ERoleType>(1 + choices.Below(pb::ERoleType_MAX)); }

    /// Makes a room, has some others join it, and mostly starts its match.
    void Gather(std::size_t host) {
        const pb::EGameType type = choices.Among({pb::GTHat, pb::GTMelee, pb::GTTeam, pb::GTTutorial});
        values.mapWidth = game.tables.FindMode(type)->layout.tiledxcount();
        pb::CreateRoomRequest create;
        create.set_roomtype(type);
        create.set_roletype(Character());
        peers[host]->Say({pb::ReqRoomInfos, {}});
        peers[host]->Say(server::MessageFrame(pb::CreateRoom, create));
        // Creation can be refused, and without a room there is none to join. If older rooms exist,
        // the guests go to the one with the highest id, whoever made it.
        if (game.lobby.Rooms().empty()) return;

        std::vector<Peer*> members;
        for (std::size_t guest = 0; guest < kPeers; ++guest) {
            if (guest == host || choices.OneIn(4)) continue;
            pb::IntoRoomRequest join;
            join.set_roomid(game.lobby.Rooms().rbegin()->first);
            join.set_roletype(Character());
            members.push_back(&*peers[guest]);
            members.back()->Say(server::MessageFrame(pb::IntoRoomByID, join));
        }
        // The host comes last, so its guests have said they are ready before it does. The pointers
        // stay good because no peer is replaced within this step.
        members.push_back(&*peers[host]);
        if (choices.OneIn(4)) return;

        pb::Ready ready;
        ready.set_isready(true);
        for (Peer* member : members) member->Say(server::OperationFrame(pb::OpReady, 0, ready));
        for (Peer* member : members) member->Say({pb::TutorialRoomInfo, {}});
    }

    Choices choices;
    WildValues values{choices};
    Finds finds;
    server::Game game{TILEBANG_RESOURCE_DIR, ":memory:", 1};
    std::array<std::string, kPeers> tokens;
    // Declared last, so that when a find ends Run early the links still close before the game and
    // the finds they refer to are gone.
    std::array<std::optional<Peer>, kPeers> peers;
};

}  // namespace

void PlayServer(std::string_view input) {
    google::protobuf::SetLogHandler(nullptr);
    // The server's own messages are shown only while tracing, since wild input would flood the
    // log.
    spdlog::set_level(Tracing() ? spdlog::level::info : spdlog::level::off);
    Mob(input).Run();
}

}  // namespace fuzz
