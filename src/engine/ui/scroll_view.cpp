#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine::ui {
namespace {

constexpr float kPixelsPerNotch = 70;
/// The share of a glide's speed that is left after a second.
constexpr float kGlideDecay = 0.05f;
/// In reference pixels a second.
constexpr float kSlowestGlide = 8;
/// How quickly the measured speed follows the pointer's, per second.
constexpr float kSpeedResponse = 15;
/// Less than this many reference pixels is rounding, not movement.
constexpr float kLeastStep = 0.01f;

Box WindowOf(const Rect& content) {
    return FrameOf(*content.Self().Parent()).onScreen;
}

}  // namespace

void ScrollView::OnPointerDown(const Pointer& pointer) {
    velocity = 0;
    dragPosition = pointer.position[AxisIndex()];
}

void ScrollView::OnBeginDrag(const Pointer& pointer) {
    dragPosition = pointer.position[AxisIndex()];
}

void ScrollView::OnDrag(const Pointer& pointer) {
    const float position = pointer.position[AxisIndex()];
    dragged += Scroll(position - std::exchange(dragPosition, position));
}

bool ScrollView::OnWheel(float notches) {
    velocity = 0;
    Scroll(notches * (axis == Axis::Horizontal ? kPixelsPerNotch : -kPixelsPerNotch));
    return true;
}

void ScrollView::MoveContent(Vec2 shift) {
    content->SetAnchoredPosition(content->AnchoredPosition() + shift);
}

float ScrollView::Scroll(float distance) {
    if (!content) return 0;
    const int along = AxisIndex();
    const Frame frame = FrameOf(content->Self());
    const Box window = WindowOf(*content);
    float least = window.max[along] - frame.onScreen.max[along];
    float most = window.min[along] - frame.onScreen.min[along];
    // Content that does not fill the window rests against its left or top edge.
    if (least > most) least = most = axis == Axis::Horizontal ? most : least;

    distance = std::clamp(distance, least, most);
    if (std::abs(distance) < kLeastStep) return 0;
    Vec2 shift(0);
    shift[along] = distance / frame.scale[along];
    MoveContent(shift);
    return distance;
}

void ScrollView::LateUpdate() {
    const float elapsed = DeltaTime();
    if (elapsed <= 0) return;
    const float moved = std::exchange(dragged, 0.0f);
    if (Pressed()) {
        velocity = Lerp(velocity, moved / elapsed, elapsed * kSpeedResponse);
        return;
    }
    velocity *= std::pow(kGlideDecay, elapsed);
    if (std::abs(velocity) < kSlowestGlide) velocity = 0;
    // Standing still, this brings back content that has shrunk out of view.
    if (Scroll(velocity * elapsed) == 0) velocity = 0;
}

void ScrollView::Arrange(const Frame& /*frame*/) {
    if (!content || !thumb) return;
    const int along = AxisIndex();
    const Box whole = content->OnScreen();
    const Box window = WindowOf(*content);
    const float length = whole.Size()[along];
    thumb->Self().SetActive(length > window.Size()[along] + 1);
    thumb->anchorMin[along] = Clamp01((window.min[along] - whole.min[along]) / length);
    thumb->anchorMax[along] = Clamp01((window.max[along] - whole.min[along]) / length);
}

}  // namespace engine::ui
