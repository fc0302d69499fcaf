#pragma once

#include <functional>
#include <map>

#include "proto/protoPB.pb.h"

class GameScene;

/// The table of what each match event does. A step that names a character who is not there is passed over.
class GameEventComponent {
public:
    explicit GameEventComponent(GameScene& scene);
    GameEventComponent(const GameEventComponent&) = delete;
    GameEventComponent& operator=(const GameEventComponent&) = delete;

    /// Acts on one event at once. A type without a handler is dropped; bad bytes throw DecodeError.
    void Dispose(const protoPB::GameEventPackage& pkg);

private:
    using GameEventCallBack = std::function<void(const protoPB::GameEventPackage&)>;

    /// Whether an event builds on what other players did just before, which may still be in their queues.
    enum class Order { AfterOperations, Any };

    template <class Message>
    void On(protoPB::EGameEvent type, void (GameEventComponent::*handler)(const Message&), Order order);
    void ApplyWaitingOperations();

    void RoleDeadEvent(const protoPB::GERoleDead& death);
    void ChangeBuffer(const protoPB::GEBufferStateDone& done);
    void RoleRelive(const protoPB::GERelive& relive);
    void RoleExitRoom(const protoPB::GEExitRoom& exit);
    void GameOver(const protoPB::GameResult& result);
    void SpawnPropEvent(const protoPB::GESpawnProp& spawn);
    void SpawnMaterialEvent(const protoPB::MapMaterial& material);
    void DestroySpell(const protoPB::GEDestroySpell& spell);
    void DestroyPropTrigger(const protoPB::GEDestroyPropTrg& trigger);
    void BombExplosion(const protoPB::GEBombExplosion& blast);
    void OnOpHat(const protoPB::GEOpHat& hat);
    void OnRedCorss(const protoPB::OnRedCorssRes& rescue);
    void OnSkillEffectDone(const protoPB::GEOnSkillDone& done);

    GameScene& gameScene;
    std::map<protoPB::EGameEvent, GameEventCallBack> eventCallBack;
};
