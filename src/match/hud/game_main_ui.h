#pragma once

#include <functional>

#include "match/hud/cd_component.h"
#include "match/hud/direction_button.h"
#include "match/hud/time_controller.h"
#include "proto/protoPB.pb.h"
#include "services/mission_message.h"

/// The heads-up display. The scene wires its local character to the joystick and the two callbacks; a
/// control without a callback does nothing.
class GameMainUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> pingTimeText;
    engine::Ref<TimeController> GameTimer;
    engine::Ref<UIWaitRelive> relivePanel;
    engine::Ref<engine::ui::Image> cameraMask;
    engine::Ref<DirectionButton> drtButton;
    engine::Ref<MissionBox> missionBox;
    engine::Ref<engine::Object> opBtn;
    engine::Ref<CDComponent> opCdComp;

    /// The bomb button's and the skill button's.
    std::function<void()> opCallback;
    std::function<void()> skOpCallback;

    void RegisterMoveCallBack(DirectionButton::RoleMoveCallBack callback) {
        drtButton->moveCallBack = std::move(callback);
    }
    void RegisterOperateCallBack(std::function<void()> callback) { opCallback = std::move(callback); }
    void RegisterSkillOpCallback(std::function<void()> callback) { skOpCallback = std::move(callback); }

    void OnClickOpBtn() const;
    void OnClickOpSkill() const;

    void ShowWaitingRelive(int seconds) const { relivePanel->StartCount(seconds); }
    void ShowCameraMask(bool show) const { cameraMask->Self().SetActive(show); }
    /// The display has no bag.
    void SubBagItem(protoPB::EPropType /*type*/, int /*count*/) {}

private:
    void Start() override;
    void SetPingTimeText() const;
};
