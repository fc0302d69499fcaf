/*
 * Runs the life of a modal box, from its pop-up animation to its end. The derived boxes call the
 * base Show, then fill in their texts. OK and Cancel both end in Close, where the `closed` flag
 * lets only the first call play the sound, tell the manager and destroy the object.
 */
#include "services/msg_box.h"

#include <utility>

#include "engine/core/time.h"
#include "services/msg_box_manager.h"
#include "services/sound_manager.h"

namespace {

constexpr float kGrowSeconds = 0.2f;
constexpr float kShrinkSeconds = 0.125f;

}  // namespace

void UIMsgBox::Show(const MsgParam& param) {
    engine::ui::RectOf(*this).SetLocalPosition({0, 0});
    Self().SetLocalScale(smallScale);

    okCallBack = param.OkCallBack;
    btnOk->onClick.Add(*this, &UIMsgBox::Ok);
    StartRoutine(Pop());
}

void UIMsgBox::Ok() {
    // Close does not say whether it acted, so without this test a second press in the same frame
    // would run the action again.
    if (closed) return;
    Close();
    if (okCallBack) okCallBack();
}

void UIMsgBox::Close() {
    if (std::exchange(closed, true)) return;
    PlayUiSound(ESound::Click);
    if (manager) manager->OnBoxClosed(*this);
    Self().Destroy();
}

engine::Routine UIMsgBox::Pop() {
    // Grows from 0.3 to 1.2, then settles at 1, in about a third of a second.
    co_await ScaleTo(bigScale, kGrowSeconds);
    co_await ScaleTo(engine::Vec3{1}, kShrinkSeconds);
}

engine::Routine UIMsgBox::ScaleTo(engine::Vec3 goal, float seconds) {
    const engine::Vec3 start = Self().Local().scale;
    float t = 0;
    while (t < 1) {
        t += engine::DeltaTime() / seconds;
        Self().SetLocalScale(engine::Lerp(start, goal, t));
        co_await engine::NextFrame{};
    }
}

void MsgBox::Show(const MsgParam& param) {
    UIMsgBox::Show(param);
    contentTxt->text = param.Content;
    titleTxt->text = param.Title;
}

void MsgOkCancelBox::Show(const MsgParam& param) {
    UIMsgBox::Show(param);
    cancelBtn->onClick.Add(*this, &UIMsgBox::Close);
    titleLab->text = param.Title;
    content->text = param.Content;
}
