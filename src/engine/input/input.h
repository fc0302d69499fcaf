#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/service.h"
#include "engine/math/vector.h"

namespace engine {

/// Named for their place on a US keyboard, whatever the layout.
enum class Key {
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Q,
    E,
    M,
    Space,
    Enter,
    Escape,
    Backspace,
    Delete,
    Home,
    End,
    F4
};

struct KeyEvent {
    Key key;
    bool down;
    /// Sent again because the key is held.
    bool repeat = false;
};

/// Each finger has an id of its own.
inline constexpr int kMousePointer = -1;

struct PointerEvent {
    enum class Phase { Down, Move, Up };

    Phase phase;
    int pointer;
    /// In reference pixels. The mouse also moves while it is not pressed.
    Vec2 position;
};

struct WheelEvent {
    Vec2 position;
    /// Positive is away from the player.
    float notches;
};

/// UTF-8 that was typed, pasted or confirmed in an input method.
struct TextEvent {
    std::string text;
};

/// What an input method has composed so far; empty when it is done.
struct CompositionEvent {
    std::string text;
};

/// The window lost the focus: every key and pointer is released, and nothing is clicked.
struct FocusLostEvent {};

using InputEvent =
    std::variant<KeyEvent, PointerEvent, WheelEvent, TextEvent, CompositionEvent, FocusLostEvent>;

/// What the player did, a frame at a time. The window posts events, and so can a test.
class Input : public Service<Input> {
public:
    /// The event belongs to the next frame.
    void Post(InputEvent event);
    void BeginFrame();

    std::span<const InputEvent> Events() const { return events; }

    /// Whether `key` went down in this frame. Never while a text field is taking the typing.
    bool KeyPressed(Key key) const;

    /// Where the caret of the focused text field is, in reference pixels; empty when no field has the focus.
    /// The window turns text input on with it and opens an input method's candidates there.
    std::optional<Vec2> textCaret;

private:
    std::vector<InputEvent> posted;
    std::vector<InputEvent> events;
};

}  // namespace engine
