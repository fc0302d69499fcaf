/*
 * Opens an SDL window with an OpenGL ES 3 context and turns SDL's events into the engine's input
 * events. Each pump first tells SDL where the text caret is, then gathers events, measures the
 * window and posts the events one by one, so that their positions are converted with the size just
 * measured. Positions pass through a fraction of the window and come out in reference pixels, with
 * y counted upwards.
 */
#include "engine/platform/window.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include <SDL.h>
#include <fmt/core.h>

#include "engine/core/screen.h"

namespace engine {
namespace {

// Scancodes stand for places on the keyboard, so the steering keys stay put on any layout. A key
// that is not listed here posts no KeyEvent.
constexpr std::pair<SDL_Scancode, Key> kKeys[] = {
    {SDL_SCANCODE_UP, Key::Up},         {SDL_SCANCODE_DOWN, Key::Down},
    {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_W, Key::W},           {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},           {SDL_SCANCODE_D, Key::D},
    {SDL_SCANCODE_Q, Key::Q},           {SDL_SCANCODE_E, Key::E},
    {SDL_SCANCODE_M, Key::M},           {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},  {SDL_SCANCODE_KP_ENTER, Key::Enter},
    {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_DELETE, Key::Delete}, {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},       {SDL_SCANCODE_F4, Key::F4},
};

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

/// Takes over a string that SDL allocated.
std::string Adopt(char* text) {
    // Frees the string on the way out, after the copy is made or if making it throws.
    const std::unique_ptr<char, decltype(&SDL_free)> owner(text, SDL_free);
    return text ? text : "";
}

// Keeps SDL's video running for as long as it lives. The hints come before the start, so that they
// hold from the first window on. If the start fails, the constructor throws and the destructor
// does not run, so no stop goes unmatched.
struct Video {
    Video() {
        // Fingers and the mouse are pointers of their own; neither may pose as the other.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // The click that brings the window to the front also counts as a click in it.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Long compositions then arrive whole as SDL_TEXTEDITING_EXT, whose text the receiver must
        // free.
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("there is no display to open a window on");
    }
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

/// Without a display SDL falls back to drawing nowhere, which is right only when it was asked for.
void RequireDisplay() {
    // SDL gives null here until its video has started, so a Video must exist before this is
    // called.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
        throw std::runtime_error(
            "there is no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)");
    }
}

void PostKey(const SDL_KeyboardEvent& event, Input& input) {
    const bool down = event.state == SDL_PRESSED;
    const SDL_Keysym& symbol = event.keysym;
    // Paste goes by the letter that the layout gives, unlike the table above, which goes by place.
    // A held key pastes again with each repeat.
    const bool paste = (symbol.sym == SDLK_v && (symbol.mod & (KMOD_CTRL | KMOD_GUI))) ||
                       (symbol.sym == SDLK_INSERT && (symbol.mod & KMOD_SHIFT));
    if (paste && down && input.textCaret) input.Post(TextEvent{Adopt(SDL_GetClipboardText())});

    const auto* known = std::ranges::find(kKeys, symbol.scancode, &std::pair<SDL_Scancode, Key>::first);
    if (known != std::end(kKeys)) input.Post(KeyEvent{known->second, down, event.repeat != 0});
}

}  // namespace

struct Window::Native {
    /// From a fraction of the window, measured from its upper left, to reference pixels.
    static Vec2 FromFraction(Vec2 fraction) { return Vec2(fraction.x, 1 - fraction.y) * ScreenSize(); }
    // In a window of 800 by 600 points, a click at (200, 150) is the fraction (0.25, 0.25), which
    // becomes a quarter of the screen's width and three quarters of its height.
    Vec2 FromPoints(int x, int y) const { return FromFraction(Vec2(x, y) / points); }

    void MeasureScreen();
    void FollowCaret(std::optional<Vec2> newCaret);
    void Post(const SDL_Event& event, Input& input) const;

    // The order of these three matters: members are destroyed in reverse, so the context goes
    // first, then the window, and SDL's video last.
    Video video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context{nullptr, SDL_GL_DeleteContext};
    /// The window's size in the units of mouse events, which on a dense display are not pixels.
    Vec2 points{1};
    // The caret that SDL was last told of. Text input is on just while this holds a value.
    std::optional<Vec2> caret;
};

Window::Window(const std::string& title, glm::ivec2 size) : native(std::make_unique<Native>()) {
    RequireDisplay();
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);

    native->window.reset(
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!native->window) Fail("cannot open a window with OpenGL ES 3");
    native->context.reset(SDL_GL_CreateContext(native->window.get()));
    if (!native->context) Fail("the graphics driver has no OpenGL ES 3");

    // Waiting for the display avoids tearing, but only one near 60 Hz can keep the game's pace.
    SDL_DisplayMode mode{};
    // If the mode cannot be read, the rate stays 0 and the wait is turned off below.
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(native->window.get()), &mode);
    // Rates of 59 to 61 wait for the display; 144 does not. The setting belongs to the current
    // context, so it must follow the context's creation.
    SDL_GL_SetSwapInterval(std::abs(mode.refresh_rate - 60) <= 1 ? 1 : 0);

    // Otherwise an input method would swallow the keys that steer.
    SDL_StopTextInput();
}

// Defined here because the unique_ptr needs the complete Native to destroy it.
Window::~Window() = default;

bool Window::PumpEvents(Input& input) {
    native->FollowCaret(input.textCaret);
    // Gathers pending resizes before the measuring, so that the events below are not converted
    // with an outdated size.
    SDL_PumpEvents();
    native->MeasureScreen();

    bool open = true;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // SDL turns SIGINT and SIGTERM into this event too.
        if (event.type == SDL_QUIT) open = false;
        if (event.type == SDL_WINDOWEVENT) needsPicture = true;
        native->Post(event, input);
    }
    return open;
}

void Window::Present() {
    SDL_GL_SwapWindow(native->window.get());
    needsPicture = false;
}

void Window::Native::MeasureScreen() {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window.get(), &size.x, &size.y);
    SetDevicePixels(size);
    SDL_GetWindowSize(window.get(), &size.x, &size.y);
    // At least 1, because FromPoints divides by it.
    points = glm::max(size, 1);
}

void Window::Native::FollowCaret(std::optional<Vec2> newCaret) {
    // SDL hears of changes only, though this is called on each pump.
    if (newCaret == caret) return;
    if (newCaret) {
        const Vec2 fraction = glm::clamp(*newCaret / ScreenSize(), 0.0f, 1.0f);
        // Turns y back to SDL's downward count, the reverse of FromFraction.
        const glm::ivec2 at = Vec2(fraction.x, 1 - fraction.y) * points;
        const SDL_Rect area{at.x, at.y, 1, 1};
        // A caret that merely moves needs no new start, only the new place.
        if (!caret) SDL_StartTextInput();
        SDL_SetTextInputRect(&area);
    } else {
        SDL_StopTextInput();
    }
    caret = newCaret;
}

void Window::Native::Post(const SDL_Event& event, Input& input) const {
    using Phase = PointerEvent::Phase;
    const auto mouseButton = [&](Phase phase) {
        if (event.button.button != SDL_BUTTON_LEFT) return;
        input.Post(PointerEvent{phase, kMousePointer, FromPoints(event.button.x, event.button.y)});
    };
    const auto finger = [&](Phase phase) {
        // SDL's finger ids have 64 bits; the low 31 are kept, so the result is never negative.
        const auto id = static_cast<int>(event.tfinger.fingerId & INT32_MAX);
        // SDL gives finger positions as fractions of the window already, so points play no part.
        input.Post(PointerEvent{phase, id, FromFraction({event.tfinger.x, event.tfinger.y})});
    };

    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return PostKey(event.key, input);
        case SDL_TEXTINPUT: return input.Post(TextEvent{event.text.text});
        case SDL_TEXTEDITING: return input.Post(CompositionEvent{event.edit.text});
        // The text of this event is allocated by SDL and freed by Adopt, so the event must be
        // posted only once; the two cases above carry theirs inside the event.
        case SDL_TEXTEDITING_EXT: return input.Post(CompositionEvent{Adopt(event.editExt.text)});
        case SDL_MOUSEBUTTONDOWN: return mouseButton(Phase::Down);
        case SDL_MOUSEBUTTONUP: return mouseButton(Phase::Up);
        case SDL_MOUSEMOTION:
            return input.Post(
                PointerEvent{Phase::Move, kMousePointer, FromPoints(event.motion.x, event.motion.y)});
        case SDL_MOUSEWHEEL:
            // The precise amount keeps the fractions of a step that smooth wheels and touchpads
            // report.
            return input.Post(
                WheelEvent{FromPoints(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY});
        case SDL_FINGERDOWN: return finger(Phase::Down);
        case SDL_FINGERMOTION: return finger(Phase::Move);
        case SDL_FINGERUP: return finger(Phase::Up);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.Post(FocusLostEvent{});
            return;
        default: return;
    }
}

}  // namespace engine
