#pragma once

#include <string>
#include <string_view>

#include "engine/ui/control.h"
#include "engine/ui/text.h"

namespace engine::ui {

/// One line that the player types. While it has the focus it takes every key but Enter and Escape.
class InputField final : public Control {
public:
    /// Slides within its parent, which carries the Clip, to keep the caret in view.
    Ref<Text> label;
    /// Siblings of the label that the field moves, shows and hides.
    Ref<Rect> caretMark;
    Ref<Rect> compositionMark;
    /// Shown while the field is empty.
    Ref<Object> placeholder;

    /// In characters; 0 means none.
    std::size_t characterLimit = 0;
    bool digitsOnly = false;
    /// Runs when the value has changed, by the player or by SetValue().
    Listeners onValueChanged;

    /// Always valid UTF-8 without control characters.
    std::string Value() const { return EncodeUtf8(value); }
    void SetValue(std::string_view text);

    void Focus();
    bool Focused() const;

private:
    friend class InputRouter;

    void OnPointerDown(const Pointer& pointer) override;
    bool TakesDrags() const override { return false; }
    Shading CurrentShading() const override;
    void Arrange(const Frame& frame) override;

    /// Puts what is allowed of `text` in place of the characters from `start` up to `end`.
    void Replace(std::size_t start, std::size_t end, std::string_view text);
    void Insert(std::string_view text) { Replace(caret, caret, text); }
    void Compose(std::string_view text) { composition = DecodeUtf8(text); }
    void Edit(Key key);
    void MoveCaret(std::size_t index);
    Vec2 CaretOnScreen() const;

    std::u32string value;
    /// What an input method is putting together at the caret.
    std::u32string composition;
    std::size_t caret = 0;
    double caretMovedAt = 0;
    /// How much of the line lies left of the window, in reference pixels.
    float scroll = 0;
};

}  // namespace engine::ui
