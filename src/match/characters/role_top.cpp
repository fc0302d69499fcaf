/*
 * Keeps a character's label at its projected screen position and fades out notices. Init places
 * the label and ties it to its owner, and LateUpdate then chases the owner's position. ShowInfo
 * starts a repeating timer whose callback, HideInfoSmooth, lowers the text's opacity and ends the
 * timer itself.
 */
#include "match/characters/role_top.h"

#include "data/global.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "match/characters/pawn.h"

namespace {

constexpr const char* kFadeTimer = "HideInfoSmooth";
constexpr float kFadeDelaySeconds = 0.5f;
/// Both the seconds between steps and the share of the fade that each takes.
constexpr float kFadeStep = 0.1f;

engine::Vec2 OnScreen(engine::Vec3 point) {
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->WorldToScreen(point) : engine::Vec2(0);
}

}  // namespace

void RoleTop::Init(Pawn& r, engine::Vec3 /*roleExtends*/) {
    topRoot->Require<engine::ui::Rect>().SetScreenPosition(OnScreen(initPos));
    topRoot->SetLocalScale({0.5f, 0.5f, 0});
    owner = r;
    SetName(r.PawnName);
    infoTxt->SetEnabled(false);
    roleColor->color = Global::GetColor(r.Team());
}

void RoleTop::LateUpdate() {
    // Init sets the owner; until then the label is not moved.
    if (!owner) return;
    auto& rect = topRoot->Require<engine::ui::Rect>();
    const engine::Vec2 goal = OnScreen(owner->Self().Position() + engine::kUp * roleHeight);
    const float frame = engine::DeltaTime();
    rect.SetScreenPosition(
        engine::SmoothDamp({rect.ScreenPosition(), 0}, {goal, 0}, curVelocity, frame, frame));
}

void RoleTop::ShowInfo(std::string val, engine::Color c) {
    infoTxt->SetEnabled(true);
    infoTxt->text = std::move(val);
    infoTxt->color = curInfoTxtColor = c;
    expColorPassTime = 0;
    // Ends the fade of an earlier notice, so this one gets its full delay.
    CancelTimer(kFadeTimer);
    RepeatTimer(kFadeTimer, kFadeDelaySeconds, kFadeStep, [this] { HideInfoSmooth(); });
}

void RoleTop::HideInfoSmooth() {
    infoTxt->color = engine::Lerp(curInfoTxtColor, engine::WithAlpha(curInfoTxtColor, 0), expColorPassTime);
    // Added after the colour is drawn, so the first step still shows full opacity and the second
    // 0.9 of it.
    expColorPassTime += kFadeStep;
    if (expColorPassTime <= 1) return;
    CancelTimer(kFadeTimer);
    infoTxt->SetEnabled(false);
}
