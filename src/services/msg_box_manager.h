#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "services/get_prop_message.h"
#include "services/mission_message.h"
#include "services/msg_box.h"
#include "services/red_message.h"

class DebugPanel;

/// The place for an advertising service. The game has none.
class KelAdmob : public engine::Component {};

/// Shows the modal boxes, one at a time, and the notices. Its object has a Canvas. The first of these
/// components outlives all scenes and restarts; a later one does nothing.
class MsgBoxManager : public engine::Component {
public:
    /// Empty before the first scene.
    static engine::Ref<MsgBoxManager> Instance() { return instance; }

    engine::Template msgBoxPrefab;
    engine::Template resultBoxPrefab;
    engine::Template okCancelBoxPrefab;
    engine::Template eventSystemPrefab;
    engine::Ref<engine::Object> waittingObj;
    engine::Ref<DebugPanel> DbgPanel;
    /// Blocks the input to everything beneath a box.
    engine::Ref<engine::Object> Mask;

    /// Closes the box that is open. A type without a template is ignored.
    void ShowMsgBox(EMsgBoxType type, MsgParam param);
    /// A box that is not displaced for good: whenever the box that took its place closes, it comes back,
    /// until its own OK is pressed or `owner` is gone.
    void ShowStandingMsgBox(EMsgBoxType type, MsgParam param, engine::Component& owner);
    void CloseCurrentMsgBox();

    void ShowRedMsg(std::string content) { redMessageComp->Show(std::move(content)); }
    void ShowGetPropMsg(const std::string& propName, int count);

    /// For five seconds. Throws std::runtime_error when the mission has no text or the scene has no banner.
    void ShowMission(int missionID);
    void CloseMission() { missionMsgComp.Close(); }

    void Waitting() { SetWaiting(true); }
    /// Leaves the mask to a box that is open.
    void StopWaitting() { SetWaiting(false); }

    void ShowAd() {}
    void CloseAd() {}

private:
    friend class UIMsgBox;

    struct Standing {
        EMsgBoxType type;
        MsgParam param;
        engine::Ref<engine::Component> owner;
    };

    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;

    void ReadDeveloperKeys();
    bool CheckSceneChange() const;
    static bool HasEventSystems();
    void SetWaiting(bool waiting);
    void OnBoxClosed(const UIMsgBox& box);
    /// Shows the standing box, or forgets it once its owner is gone.
    void ShowStanding();
    /// The mask lies under an open box and under the wait indicator, and nowhere else.
    void UpdateMask();

    static inline engine::Ref<MsgBoxManager> instance;
    std::map<EMsgBoxType, engine::Template> MsgBoxTypePrefabDict;
    /// The open box, if any. A box that has begun to close is no longer open.
    engine::Ref<UIMsgBox> curMsgBox;
    std::optional<Standing> standing;
    /// The root of the scene in which a box was last shown.
    engine::Ref<engine::Object> savedScene;
    engine::Ref<KelAdmob> admob;
    MissionMessageComp missionMsgComp;
    std::unique_ptr<RedMessageComp> redMessageComp;
    std::unique_ptr<GetPropMsgComp> getPropMsgComp;
};
