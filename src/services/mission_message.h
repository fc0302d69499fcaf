#pragma once

#include <string>

#include "engine/ui/text.h"

/// The banner that slides in from the middle of the screen's top edge. Its object has a Rect, of which only
/// the size counts, and stays active: the banner hides by standing above the edge.
class MissionBox : public engine::Component {
public:
    engine::Ref<engine::ui::Text> titleTxt;
    engine::Ref<engine::ui::Text> contentTxt;

    void Show(std::string title, std::string content);
    void CloseBox();

private:
    void OnCreate() override;
    void LateUpdate() override { Place(); }

    engine::Routine Move(float from, float to);
    void Place();

    /// The share of the banner that is on the screen.
    float lowered = 0;
    bool bShow = false;
};

/// Finds the current scene's banner and gives it a mission's text.
class MissionMessageComp {
public:
    /// Seconds that a mission stays up.
    static constexpr float CloseTime = 5;

    /// Throws std::runtime_error when the mission has no text or the scene has no banner.
    void ShowMission(int missionId);
    void Close();

private:
    engine::Ref<MissionBox> missionBox;
    bool bClosed = false;
};

/// A mission as a record. The shipped missions are plain texts, and don't use it.
struct MissionJson {
    int id = 0;
    std::string title;
    std::string content;
    std::string button;
};
