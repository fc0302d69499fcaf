#pragma once

#include "engine/core/component.h"

class CDComponent;
class GameMainUI;
class GameScene;

/// Uses the local character's skill and starts its cool-down. Its object carries the Button.
class SkillBtn : public engine::Component {
public:
    engine::Ref<GameMainUI> mainUI;
    engine::Ref<CDComponent> cdComp;

    void OnClick() const;

private:
    void Start() override;

    engine::Ref<GameScene> gScene;
};
