/*
 * Owns the modal boxes, the mission banner and the notices. Boxes go through ShowMsgBox, which
 * closes the current one and puts the new one in curMsgBox; a closing box reports back through
 * OnBoxClosed. LateUpdate brings a standing box back whenever curMsgBox is empty. The mask depends
 * on both the open box and the wait indicator, so a change to either must be followed by
 * UpdateMask.
 */
#include "services/msg_box_manager.h"

#include "data/lookup.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "services/debug_panel.h"
#include "services/sound_manager.h"

namespace {

constexpr int kSortingOrder = 10;
constexpr std::string_view kCloseMissionTimer = "CloseMission";

}  // namespace

void MsgBoxManager::OnCreate() {
    // A later copy has no getPropMsgComp, which Update uses, so it is disabled before it goes
    // further.
    if (instance) {
        SetEnabled(false);
        return;
    }
    engine::KeepAcrossScenes(Self());
    MsgBoxTypePrefabDict = {{EMsgBoxType::Info, msgBoxPrefab},
                            {EMsgBoxType::ResultBox, resultBoxPrefab},
                            {EMsgBoxType::OKCancel, okCancelBoxPrefab}};
    Self().Require<engine::ui::Canvas>().sortingOrder = kSortingOrder;
    admob = Self().Get<KelAdmob>();

    instance = this;
    redMessageComp = std::make_unique<RedMessageComp>(Self());
    getPropMsgComp = std::make_unique<GetPropMsgComp>(Self());
}

void MsgBoxManager::Update() {
    ReadDeveloperKeys();
    getPropMsgComp->Update();
}

void MsgBoxManager::LateUpdate() {
    // After the frame's steps, timers and routines, so that an OK which shows another box comes first.
    if (standing && !curMsgBox) ShowStanding();
}

void MsgBoxManager::ReadDeveloperKeys() {
    const engine::Input& input = engine::Input::Get();
    if (input.KeyPressed(engine::Key::F4)) {
        DbgPanel->ShowDebug();
    } else if (input.KeyPressed(engine::Key::M)) {
        ShowRedMsg("dsfasd");
    } else if (input.KeyPressed(engine::Key::E)) {
        StopWaitting();
    }
}

void MsgBoxManager::ShowMsgBox(EMsgBoxType type, MsgParam param) {
    const engine::Template prefab = EntryOrEmpty(MsgBoxTypePrefabDict, type);
    if (!prefab) return;

    // Once savedScene matches the current root, further boxes in that scene skip the search for an
    // event system.
    if (CheckSceneChange() && !HasEventSystems()) eventSystemPrefab.Instantiate();
    savedScene = engine::SceneRoot();

    const engine::Object& box = prefab.Instantiate(Self());
    // The old box must close before curMsgBox is replaced, or nothing would hold it any more to
    // close it. Its report clears curMsgBox and may drop the mask, which UpdateMask below restores
    // within the same call.
    if (curMsgBox) curMsgBox->Close();
    curMsgBox = box.GetInChildren<UIMsgBox>();
    curMsgBox->manager = this;

    UpdateMask();
    curMsgBox->Show(param);
    PlayUiSound(ESound::PopWindow);
}

void MsgBoxManager::ShowStandingMsgBox(EMsgBoxType type, MsgParam param, engine::Component& owner) {
    standing = Standing{type, std::move(param), owner};
    ShowStanding();
}

void MsgBoxManager::ShowStanding() {
    if (!standing->owner) return standing.reset();
    // Works on a copy, so that the stored action stays as it was given. Wrapping the stored one
    // would add a layer each time the box came back.
    MsgParam param = standing->param;
    param.OkCallBack = [this, action = standing->param.OkCallBack] {
        // Cleared before the action runs, so an action that sets a new standing box keeps it. The
        // action is captured by value because this reset destroys the stored one.
        standing.reset();
        if (action) action();
    };
    ShowMsgBox(standing->type, std::move(param));
}

void MsgBoxManager::CloseCurrentMsgBox() {
    if (curMsgBox) curMsgBox->Close();
}

void MsgBoxManager::OnBoxClosed(const UIMsgBox& box) {
    // A box that is not the current one must neither clear it nor lift its mask.
    if (curMsgBox.Get() != &box) return;
    curMsgBox = nullptr;
    UpdateMask();
}

void MsgBoxManager::UpdateMask() {
    Mask->SetActive(curMsgBox || waittingObj->ActiveSelf());
}

bool MsgBoxManager::CheckSceneChange() const {
    return savedScene.Get() != &engine::SceneRoot();
}

bool MsgBoxManager::HasEventSystems() {
    return engine::FindComponent<engine::ui::EventSystem>() != nullptr;
}

void MsgBoxManager::ShowGetPropMsg(const std::string& propName, int count) {
    getPropMsgComp->Show(fmt::format("{} × {}", propName, count));
}

void MsgBoxManager::ShowMission(int missionID) {
    missionMsgComp.ShowMission(missionID);
    // Without this, a mission shown 3 seconds after another would close after 2. It follows
    // ShowMission, so when that throws, the earlier mission keeps its timer.
    CancelTimer(kCloseMissionTimer);
    StartTimer(kCloseMissionTimer, MissionMessageComp::CloseTime, [this] { CloseMission(); });
}

void MsgBoxManager::SetWaiting(bool waiting) {
    // Must come before UpdateMask, which reads whether this object is active.
    waittingObj->SetActive(waiting);
    UpdateMask();
}
