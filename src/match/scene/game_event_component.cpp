/*
 * Carries out the match events that the server sends. The constructor fills a table from event
 * type to closure; Dispose looks up the type and runs the closure, which decodes the bytes,
 * applies the operations still waiting if the event depends on them, and calls the handler. The
 * handlers hold no state of their own: they reach characters, map, props and HUD through the
 * GameScene.
 */
#include "match/scene/game_event_component.h"

#include "data/lookup.h"
#include "engine/core/log.h"
#include "match/characters/operation_component.h"
#include "match/characters/role.h"
#include "match/grid/grid.h"
#include "match/grid/tiled_map_manager.h"
#include "match/hud/game_main_ui.h"
#include "match/items/bomb_buff_prop.h"
#include "match/scene/game_scene.h"
#include "match/scene/map_prop_comp.h"
#include "match/skills/buffer_component.h"
#include "match/skills/collider_spell_manager.h"
#include "match/skills/skill_effect.h"
#include "match/triggers/trigger_manager.h"
#include "services/msg_box_manager.h"
#include "services/sound_manager.h"

namespace {

constexpr int kReliveCountdownSeconds = 11;

}  // namespace

// Wraps a handler in a closure that takes the raw package, so that one table can hold handlers for
// different message types. Message is deduced from the handler's parameter, which ties the
// decoding to the right type. Registering a type twice replaces the first entry.
template <class Message>
void GameEventComponent::On(protoPB::EGameEvent type, void (GameEventComponent::*handler)(const Message&),
                            Order order) {
    // The closure keeps a pointer to this object, which is why the class must not be copied: the
    // copy's table would still call the original.
    eventCallBack[type] = [this, handler, order](const protoPB::GameEventPackage& pkg) {
        // Decoded before anything is applied, so bad bytes throw while the queues are still
        // untouched.
        const auto message = Decode<Message>(pkg.data());
        if (order == Order::AfterOperations) ApplyWaitingOperations();
        (this->*handler)(message);
    };
}

// Registers the handlers. Events that act on characters' present state wait for the queued
// operations: if player 2 has a move queued when a blast arrives, the move is applied first and
// the blast finds the character where the server had it. A new event type needs an entry here, or
// Dispose drops it.
GameEventComponent::GameEventComponent(GameScene& scene) : gameScene(scene) {
    using Events = GameEventComponent;
    On(protoPB::Evt_RoleDead, &Events::RoleDeadEvent, Order::AfterOperations);
    On(protoPB::Evt_ChangeBufferState, &Events::ChangeBuffer, Order::AfterOperations);
    On(protoPB::Evt_RoleRelive, &Events::RoleRelive, Order::AfterOperations);
    On(protoPB::Evt_RoleExitRoom, &Events::RoleExitRoom, Order::AfterOperations);
    On(protoPB::Evt_GameOver, &Events::GameOver, Order::Any);
    On(protoPB::Evt_SpawnProp, &Events::SpawnPropEvent, Order::Any);
    On(protoPB::Evt_SpawnMaterial, &Events::SpawnMaterialEvent, Order::Any);
    On(protoPB::Evt_DestroySpell, &Events::DestroySpell, Order::Any);
    On(protoPB::Evt_DestroyPropTrg, &Events::DestroyPropTrigger, Order::AfterOperations);
    On(protoPB::Evt_BombExplosion, &Events::BombExplosion, Order::AfterOperations);
    On(protoPB::Evt_OpHat, &Events::OnOpHat, Order::AfterOperations);
    On(protoPB::Evt_OpRedCross, &Events::OnRedCorss, Order::AfterOperations);
    On(protoPB::Evt_SkillEffectDone, &Events::OnSkillEffectDone, Order::AfterOperations);
}

void GameEventComponent::Dispose(const protoPB::GameEventPackage& pkg) {
    if (const GameEventCallBack* handler = FindEntry(eventCallBack, pkg.eventtype())) (*handler)(pkg);
}

// Empties the queues that GameScene::OperateRes fills. Going through roleMap is enough, because
// the local character's operations are applied on arrival and not queued.
void GameEventComponent::ApplyWaitingOperations() {
    for (const auto& [id, role] : gameScene.roleMap) {
        if (role) role->OpComp->ApplyWaiting();
    }
}

void GameEventComponent::RoleDeadEvent(const protoPB::GERoleDead& death) {
    if (Role* role = gameScene.GetRole(death.roleid())) role->Dead();

    for (const protoPB::SpawnBombBuffProp& lost : death.props()) {
        // The prop is made for the cell where it will lie, and DropOut is then given the positions
        // of the cell of the death and of that landing cell. No prop may come back, in which case
        // there is nothing to throw.
        BombBuffProp* prop = gameScene.TiledMapMng->SpawnBuffProp(lost.buff(), lost.gid());
        if (prop) prop->DropOut(Grid().GetPosition(death.gid()), Grid().GetPosition(lost.gid()));
    }

    const Global& store = Global::Instance();
    // A game type without a room configuration offers no revival.
    const protoPB::RoomConfig* room = store.RoomCfg.GetRoomCfg(store.CurGameType);
    if (room && room->canrelive()) gameScene.MainSceneUI().ShowWaitingRelive(kReliveCountdownSeconds);
}

void GameEventComponent::ChangeBuffer(const protoPB::GEBufferStateDone& done) {
    if (done.roleid() < 0) return;
    if (const Role* role = gameScene.GetRole(done.roleid())) role->BufferComp().BufferDone(done.proptyep());
}

// Revives a character on the given cell with its properties reset, which a rescue in OnRedCorss
// does not do.
void GameEventComponent::RoleRelive(const protoPB::GERelive& relive) {
    engine::LogInfo("relive event");
    if (Role* role = gameScene.GetRole(relive.roleid())) {
        role->ResetProperty();
        role->Relive(relive.gid());
    }
}

void GameEventComponent::RoleExitRoom(const protoPB::GEExitRoom& exit) {
    // The roomid field is used as the player number, the key of roleMap.
    const int player = exit.roomid();
    if (Role* role = gameScene.GetRole(player)) role->Destroy();
    // Comes after GetRole, which needs the entry to find the character. For the local character,
    // who is not in roleMap, it erases nothing.
    gameScene.roleMap.erase(player);
}

void GameEventComponent::GameOver(const protoPB::GameResult& result) {
    engine::LogInfo("GameOver");
    // A result that names no player is ignored; an unset number reads as 0.
    if (result.roleid() <= 0) return;
    gameScene.MainSceneUI().GameTimer->TimerDone();
    MsgBoxManager::Instance()->ShowMsgBox(EMsgBoxType::ResultBox, MsgParam::WithData("游戏结束", result));
}

void GameEventComponent::SpawnPropEvent(const protoPB::GESpawnProp& spawn) {
    if (spawn.newprop().prop().proptype() == protoPB::PropNone) return;
    gameScene.PropMap().SpawnProp(spawn.newprop());
}

void GameEventComponent::SpawnMaterialEvent(const protoPB::MapMaterial& material) {
    if (material.material().type() == protoPB::MaterialNone) return;
    gameScene.PropMap().SpawnMaterial(material);
}

void GameEventComponent::DestroySpell(const protoPB::GEDestroySpell& spell) {
    if (spell.proptype() == protoPB::PropNone) return;
    const protoPB::SkillJsonStruct* row = Global::Instance().PropCfg.GetPropItem(spell.proptype());
    // Only types whose row says PeSpawnAttack are passed on to the spell manager; a type without a
    // row is dropped as well.
    if (!row || row->effecttype() != protoPB::PeSpawnAttack) return;
    gameScene.ColliderSpellMng->DestroySpell(spell.spellid());
}

void GameEventComponent::DestroyPropTrigger(const protoPB::GEDestroyPropTrg& trigger) {
    if (trigger.proptrgid() > 0) gameScene.SceneTriggerMng().RemovePropTrigger(trigger.proptrgid());
}

// Shows the outcome of a blast as the server worked it out: who was hit, which props are left and
// which cells to clear are all read from the message.
void GameEventComponent::BombExplosion(const protoPB::GEBombExplosion& blast) {
    TiledMapManager& map = *gameScene.TiledMapMng;
    // Hands over a pointer into the message and a count. The message is a local of the closure
    // made in On, so the pointer is good only until this handler returns.
    map.Explode({blast.bombs().data(), static_cast<std::size_t>(blast.bombs().size())});

    for (const protoPB::RoleWithGID& victim : blast.frezzeroles()) {
        if (Role* role = gameScene.GetRole(victim.roleid())) role->Bebombed(victim.gid());
    }
    for (const protoPB::SpawnBombBuffProp& prop : blast.bombbuffprops()) {
        // Unlike the props of a dead character, these are not thrown with DropOut: they appear on
        // their cell.
        map.SpawnBuffProp(prop.buff(), prop.gid());
    }
    for (const int cell : blast.destroypropnodes()) map.ClearNodeProps(cell);
}

// The new speed comes from the server with both picking up and dropping, so it is not worked out
// here.
void GameEventComponent::OnOpHat(const protoPB::GEOpHat& hat) {
    engine::LogInfo("on op hat");
    Role* role = gameScene.GetRole(hat.oprole());
    if (!role) return;
    if (hat.ispickup()) {
        role->PickHat(hat.newspeed(), hat.gid());
    } else {
        role->DropHat(hat.newspeed(), hat.gid());
    }
}

void GameEventComponent::OnRedCorss(const protoPB::OnRedCorssRes& rescue) {
    if (rescue.err() != protoPB::SE_NoneErr) return;
    // The rescued characters all come back on the one cell of the message. With three listed and
    // one of them still dead, two are revived and the sound plays twice.
    for (const protoPB::RedCoressRoleState& touched : rescue.rolestate()) {
        Role* role = gameScene.GetRole(touched.targetrole());
        if (touched.isdead() || !role) continue;
        PlayEffectSound(ESound::Heal);
        role->Relive(rescue.gid());
    }
}

void GameEventComponent::OnSkillEffectDone(const protoPB::GEOnSkillDone& done) {
    engine::LogInfo("skill effect done");
    const Role* role = gameScene.GetRole(done.oprole());
    // SpellEffect may be null, when the character has no effect to finish.
    if (role && role->SpellEffect) role->SpellEffect->EffectDone(done);
}
