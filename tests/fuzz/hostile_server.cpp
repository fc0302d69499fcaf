/*
 * Draws one message kind from a weighted list for the active scene, fills its message type with
 * wild values and packs it. Operations and events carry an inner message inside an envelope, and
 * for skills the inner type is looked up from the configuration of the player concerned. The lists
 * are built once and shared by all calls; the rest depends on the draws and on the current scene
 * and match.
 */
#include "fuzz/hostile_server.h"

#include <map>
#include <vector>

#include <fmt/core.h>

#include "engine/core/scene.h"
#include "match/characters/role.h"
#include "match/scene/game_scene.h"
#include "proto/decode.h"

namespace fuzz {
namespace {

namespace pb = protoPB;
using Type = const google::protobuf::Descriptor*;

struct Kind {
    pb::EClientMsg command;
    /// Null where the player's skill decides.
    Type type;
    /// The envelope's operation or event type.
    int inner = 0;
};
using Kinds = std::vector<Kind>;

Kinds Joined(std::initializer_list<Kinds> lists) {
    Kinds all;
    for (const Kinds& list : lists) all.insert(all.end(), list.begin(), list.end());
    return all;
}

/// What is listed twice comes twice as often.
struct Repertoire {
    Kinds startUp{{pb::CheckVersion, pb::CheckViersionRes::descriptor()},
                  {pb::Ping, pb::PingPong::descriptor()},
                  {pb::GameCenterLogin, pb::GameCenterLoginRes::descriptor()},
                  {pb::ReqRegister, pb::ResponseRegister::descriptor()},
                  {pb::ReqLogin, pb::LoginResponse::descriptor()}};

    Kinds stayInLobby{{pb::ReqRoomInfos, pb::LobbyInfo::descriptor()},
                      {pb::RoomInfoUpdate, pb::UpdateRoomData::descriptor()},
                      {pb::MallRequest, pb::UnlockRoleResponse::descriptor()},
                      {pb::BindGameCenter, pb::BindGameCenterRes::descriptor()}};
    Kind intoRoom{pb::IntoRoomByID, pb::IntoRoomResponse::descriptor()};
    // Sixteen of the 17 entries keep the client in the lobby. The parts stand above the lists that
    // join them, since members are initialised in the order they are declared.
    Kinds lobby = Joined({stayInLobby, stayInLobby, stayInLobby, stayInLobby, {intoRoom}});

    Kind departure{pb::GameEvent, pb::GEExitRoom::descriptor(), pb::Evt_RoleExitRoom};
    Kinds stayInRoom{{pb::NewRoleIn, pb::RoleInfoInRoom::descriptor()},
                     {pb::RoomRoles, pb::RoomRoleRes::descriptor()},
                     {pb::UpdateRoomHost, pb::ChangeRoomHost::descriptor()},
                     {pb::ReqOperate, pb::Ready::descriptor(), pb::OpReady},
                     {pb::ReqOperate, pb::OpSelectTeam::descriptor(), pb::SelectTeam},
                     departure};
    // Of the 19 entries three are departures and one starts the game, so several messages usually
    // arrive before a match begins.
    Kinds room =
        Joined({stayInRoom, stayInRoom, stayInRoom, {{pb::StartGame, pb::StartGameData::descriptor()}}});

    Kinds play{{pb::ReqOperate, pb::OpMove::descriptor(), pb::Move},
               {pb::ReqOperate, pb::OpMove::descriptor(), pb::Move},
               {pb::ReqOperate, pb::OpDropBomb::descriptor(), pb::DropBomb},
               {pb::ReqOperate, pb::PickBombBuffPropRes::descriptor(), pb::PickUpBuff},
               {pb::ReqOperate, nullptr, pb::OpSkill},
               {pb::GameEvent, nullptr, pb::Evt_SkillEffectDone},
               {pb::GameEvent, pb::GEBombExplosion::descriptor(), pb::Evt_BombExplosion},
               {pb::GameEvent, pb::GERelive::descriptor(), pb::Evt_RoleRelive},
               {pb::GameEvent, pb::GEOpHat::descriptor(), pb::Evt_OpHat},
               {pb::GameEvent, pb::OnRedCorssRes::descriptor(), pb::Evt_OpRedCross}};
    Kinds seldom{{pb::ReqOperate, pb::OpPropTriggerRes::descriptor(), pb::OnPropTrigger},
                 {pb::GameEvent, pb::GERoleDead::descriptor(), pb::Evt_RoleDead},
                 {pb::GameEvent, pb::GERoleDead::descriptor(), pb::Evt_RoleDead},
                 {pb::GameEvent, pb::GEBufferStateDone::descriptor(), pb::Evt_ChangeBufferState},
                 {pb::GameEvent, pb::GameResult::descriptor(), pb::Evt_GameOver},
                 {pb::GameEvent, pb::GESpawnProp::descriptor(), pb::Evt_SpawnProp},
                 {pb::GameEvent, pb::MapMaterial::descriptor(), pb::Evt_SpawnMaterial},
                 {pb::GameEvent, pb::GEDestroySpell::descriptor(), pb::Evt_DestroySpell},
                 {pb::GameEvent, pb::GEDestroyPropTrg::descriptor(), pb::Evt_DestroyPropTrg},
                 departure};
    // Five times ten entries and ten seldom ones make 60: a move has 10 places, the end of the
    // game one. A list must stay within 256 entries, as a single byte picks from it.
    Kinds versus = Joined({play, play, play, play, play, seldom});

    Kinds arrivals{{pb::TutorialRoomInfo, pb::TutorialRoomRes::descriptor()},
                   {pb::TutorialNewRoleIn, pb::TutorialRoleInfo::descriptor()}};
    Kinds tutorial = Joined({arrivals, arrivals, arrivals, versus});

    Kinds all = Joined({startUp, stayInLobby, {intoRoom}, room, play, seldom, arrivals});

    // A scene that is not named here gets the versus list, since versus scenes take their names
    // from the room configuration.
    const Kinds& For(const std::string& scene) const {
        if (scene == "Init" || scene == "Register" || scene == "Login") return startUp;
        if (scene == "Lobby") return lobby;
        if (scene == "InRoom") return room;
        return scene == "Tutorial" ? tutorial : versus;
    }
};

// Picks the result type that fits the skill of this player's pawn. Without a scene, a player or a
// known skill, and in about one in 16 other cases, any of the six entries will do; past the end of
// the input that is the first by name, "Assassinate". The byte for the one in 16 is drawn only
// when a fitting type was found.
Type SkillResultOf(int player, Choices& choices) {
    static const std::map<std::string, Type> kResults{{"Property", pb::SkillPropertyEffect::descriptor()},
                                                      {"ChangeState", pb::SkillStateEffect::descriptor()},
                                                      {"Flash", pb::SkillNewPosEffect::descriptor()},
                                                      {"Assassinate", pb::SkillNewPosEffect::descriptor()},
                                                      {"Spawn", pb::SkillSpawnEffect::descriptor()},
                                                      {"DropHat", pb::SkillDropHatEffect::descriptor()}};
    const auto* scene = engine::FindComponent<GameScene>();
    const Role* role = scene ? scene->GetRole(player) : nullptr;
    const auto fitting = kResults.find(role ? role->PawnCfgRef->skill().name() : "");
    return fitting == kResults.end() || choices.OneIn(16) ? choices.Among(kResults).second : fitting->second;
}

std::string Operation(const Kind& kind, Choices& choices, WildValues& values) {
    pb::OperatePackage envelope;
    envelope.set_optype(static_cast<pb::EOpType>(kind.inner));
    // The player is drawn before the data, because a skill's result type depends on that player.
    envelope.set_oprole(values.Player());
    Trace(fmt::format("  {} of player {}", EnumName(envelope.optype()), envelope.oprole()));
    envelope.set_data(values.Encoded(kind.type ? kind.type : SkillResultOf(envelope.oprole(), choices)));
    return envelope.SerializeAsString();
}

// The player goes inside this message, since Event sets none on its envelope. The result is
// encoded inside it in turn, so the end of a skill is three layers deep.
std::string SkillEnd(Choices& choices, WildValues& values) {
    pb::GEOnSkillDone done;
    done.set_oprole(values.Player());
    Trace(fmt::format("  end of the skill of player {}", done.oprole()));
    done.set_res(values.Encoded(SkillResultOf(done.oprole(), choices)));
    return done.SerializeAsString();
}

std::string Event(const Kind& kind, Choices& choices, WildValues& values) {
    pb::GameEventPackage envelope;
    envelope.set_eventtype(static_cast<pb::EGameEvent>(kind.inner));
    envelope.set_data(kind.type ? values.Encoded(kind.type) : SkillEnd(choices, values));
    return envelope.SerializeAsString();
}

}  // namespace

Package WildPackage(Choices& choices, WildValues& values) {
    static const Repertoire repertoire;
    // About one message in 24 may belong to any scene, so the client also meets what it does not
    // expect. The kind is copied, because its inner type may be replaced below and the shared list
    // must stay as it is.
    Kind kind = choices.Among(choices.OneIn(24) ? repertoire.all : repertoire.For(engine::ActiveSceneName()));
    // Gives the envelope a number from -128 to 127 while the inner message keeps its type, so the
    // two seldom match. Kinds without an envelope are not affected.
    if (choices.OneIn(48)) kind.inner = choices.Below(256) - 128;
    Trace(EnumName(kind.command));

    // Sends up to 23 raw bytes in place of an encoded message, which the client may be unable to
    // parse.
    if (choices.OneIn(48)) return Package(kind.command, choices.Bytes(choices.Below(24)));
    if (kind.command == pb::ReqOperate) return Package(kind.command, Operation(kind, choices, values));
    if (kind.command == pb::GameEvent) return Package(kind.command, Event(kind, choices, values));
    // Null types appear only under the two commands handled above, so the type is set here.
    return Package(kind.command, values.Encoded(kind.type));
}

}  // namespace fuzz
