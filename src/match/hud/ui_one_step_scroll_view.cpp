/*
 * Turns a vertical drag into whole steps, measured from beginTouchPosY. Each step restarts the
 * measurement, so one long swipe can move several items.
 */
#include "match/hud/ui_one_step_scroll_view.h"

#include <cmath>

#include "services/sound_manager.h"

void UIOneStepScrollView::InitData(float minOffset, engine::Vec2 stepVec, std::function<void()> callback) {
    minTouchOffset = minOffset;
    oneStepVec = stepVec;
    changeItemCallback = std::move(callback);
}

void UIOneStepScrollView::OnDrag(const engine::ui::Pointer& pointer) {
    const float delta = pointer.position.y - beginTouchPosY;
    if (!firstTran || std::abs(delta) < minTouchOffset) return;
    // No step beyond either end. The starting point stays put, so a swipe back is still measured
    // from it.
    if ((delta < 0 && selectedTran == firstTran) || (delta > 0 && selectedTran == lastTran)) return;

    PlayUiSound(ESound::SelectProp);
    // The swipe alone sets the sign of y, whichever sign InitData was given.
    oneStepVec.y = delta < 0 ? -std::abs(oneStepVec.y) : std::abs(oneStepVec.y);
    MoveContent(oneStepVec);
    // With an offset of 50, a drag from 100 steps at 150 and next at 200.
    beginTouchPosY = pointer.position.y;
}

void UIOneStepScrollView::MoveContent(engine::Vec2 step) {
    ScrollView::MoveContent(step);
    if (changeItemCallback) changeItemCallback();
}
