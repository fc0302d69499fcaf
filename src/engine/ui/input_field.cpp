/*
 * Keeps the typed line as UTF-32, so that the caret and the limit count code points, and turns it
 * into UTF-8 only for the label and for callers. Text changes go through Replace(), which filters
 * them, and caret moves through MoveCaret(), which keeps the caret within the line. Arrange() then
 * rebuilds what is shown from value, composition, caret and scroll.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/interface.h"

namespace engine::ui {
namespace {

constexpr float kCaretWidth = 2;
constexpr double kBlinkSeconds = 1.1;

bool IsControlCharacter(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

}  // namespace

void InputField::SetValue(std::string_view text) {
    Replace(0, value.size(), text);
}

void InputField::Focus() {
    Interface::Get().router.SetFocus(this);
    // Stays where it is, but starts a new blink, so the caret shows at once.
    MoveCaret(caret);
}

bool InputField::Focused() const {
    return Interface::Get().router.Focus() == this;
}

void InputField::OnPointerDown(const Pointer& pointer) {
    Focus();
    if (!label) return;
    const Frame frame = FrameOf(label->Self());
    // The label is already shifted by the scroll, so its left edge is the start of the line even
    // when that lies outside the window.
    float ahead = (pointer.position.x - frame.onScreen.min.x) / frame.scale.x;
    std::size_t index = 0;
    for (; index < value.size(); ++index) {
        const float width = TextWidth({&value[index], 1}, label->format.size);
        // The nearer edge of a character wins. With widths of 10, a press at 14 passes the first,
        // leaving 4, which is under 5: the caret goes to index 1.
        if (ahead < width / 2) break;
        ahead -= width;
    }
    MoveCaret(index);
}

Shading InputField::CurrentShading() const {
    return {.brightness = interactable ? 1 : 0.7f};
}

// `start` must not lie beyond the value, or erase() throws; an `end` beyond it is cut off, which
// lets Delete do nothing at the end of the line.
void InputField::Replace(std::size_t start, std::size_t end, std::string_view text) {
    const std::u32string before = value;
    value.erase(start, end - start);
    composition.clear();
    std::u32string added = DecodeUtf8(text);
    std::erase_if(added, [this](char32_t code) {
        return digitsOnly ? code < U'0' || code > U'9' : IsControlCharacter(code);
    });
    // Counts what is left after the erasing: with a limit of 5 and 3 characters left, 2 are taken.
    // The inner min() keeps the unsigned difference from wrapping when the value is already over
    // the limit.
    if (characterLimit > 0) added = added.substr(0, characterLimit - std::min(characterLimit, value.size()));
    value.insert(start, added);
    MoveCaret(start + added.size());
    // Comes last, so that listeners find value and caret in step and may call SetValue()
    // themselves.
    if (value != before) onValueChanged.Invoke();
}

void InputField::Edit(Key key) {
    const std::size_t before = caret > 0 ? caret - 1 : 0;
    switch (key) {
        case Key::Backspace: Replace(before, caret, ""); break;
        case Key::Left: MoveCaret(before); break;
        case Key::Delete: Replace(caret, caret + 1, ""); break;
        case Key::Right: MoveCaret(caret + 1); break;
        case Key::Home: MoveCaret(0); break;
        case Key::End: MoveCaret(value.size()); break;
        default: break;
    }
}

// Callers may pass an index past the end, as Key::Right does.
void InputField::MoveCaret(std::size_t index) {
    caret = std::min(index, value.size());
    caretMovedAt = Time();
}

Vec2 InputField::CaretOnScreen() const {
    return FrameOf(caretMark ? caretMark->Self() : Self()).onScreen.min;
}

void InputField::Arrange(const Frame& /*frame*/) {
    // The composition is only shown, never stored in the value; it also hides the placeholder.
    const std::u32string line = std::u32string(value).insert(caret, composition);
    if (placeholder) placeholder->SetActive(line.empty());
    if (!label) return;

    const auto widthUpTo = [&](std::size_t end) {
        return TextWidth(std::u32string_view(line).substr(0, end), label->format.size);
    };
    const float whole = widthUpTo(line.size()) + kCaretWidth;
    const float caretX = widthUpTo(caret + composition.size());
    const float window = FrameOf(*label->Self().Parent()).size.x;
    // Scrolls just far enough to show the caret, then back if it lies to the left or if space
    // would stay empty at the end. With a window of 100, a text of 150 and the caret at its end,
    // the scroll is 150 + 2 - 100 = 52; with the caret at 0 it returns to 0.
    scroll = std::max(scroll, caretX + kCaretWidth - window);
    scroll = std::max(0.0f, std::min({scroll, caretX, whole - window}));

    label->text = EncodeUtf8(line);
    RectOf(*label).SetLeftAndWidth(-scroll, whole);
    if (caretMark) {
        // Lit for the first half of each period, counted from the last caret move.
        const bool lit = std::fmod(Time() - caretMovedAt, kBlinkSeconds) < kBlinkSeconds / 2;
        caretMark->Self().SetActive(Focused() && lit);
        caretMark->SetLeftAndWidth(caretX - scroll, kCaretWidth);
    }
    if (compositionMark)
        compositionMark->SetLeftAndWidth(widthUpTo(caret) - scroll, caretX - widthUpTo(caret));
}

}  // namespace engine::ui
