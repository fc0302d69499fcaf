#pragma once

#include <functional>

#include "engine/ui/scroll_view.h"

/// A list that a vertical swipe moves by one whole item at a time.
class UIOneStepScrollView : public engine::ui::ScrollView {
public:
    /// The list's owner keeps these up to date. Without a first item, swipes do nothing.
    engine::Ref<engine::Object> firstTran;
    engine::Ref<engine::Object> lastTran;
    engine::Ref<engine::Object> selectedTran;

    /// A swipe of `minOffset` pixels moves the content by `stepVec`, and then `callback` runs.
    void InitData(float minOffset, engine::Vec2 stepVec, std::function<void()> callback);
    void EmptyItem() { selectedTran = firstTran = lastTran = nullptr; }

private:
    void OnBeginDrag(const engine::ui::Pointer& pointer) override { beginTouchPosY = pointer.position.y; }
    void OnDrag(const engine::ui::Pointer& pointer) override;
    void MoveContent(engine::Vec2 step) override;

    float minTouchOffset = 0;
    float beginTouchPosY = 0;
    engine::Vec2 oneStepVec{0};
    std::function<void()> changeItemCallback;
};
