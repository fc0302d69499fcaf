#pragma once

#include "engine/core/object.h"
#include "proto/protoPB.pb.h"

class GameScene;

/// A spell that stands on the map until the server ends it. Its object carries a box collider.
class ColliderSpell : public engine::Component {
public:
    protoPB::EPropType type = protoPB::PropNone;

    ColliderSpell& Init(GameScene& gameScene);
    /// Plays the closing effect that the prop table names for the spell, and destroys the spell.
    void Explosion();

private:
    engine::Ref<GameScene> gScene;
};
