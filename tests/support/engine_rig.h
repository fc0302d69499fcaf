#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/io/resources.h"
#include "support/temporary_folder.h"

namespace engine {
class Engine;
}

/// The real engine with the built resources, no window, no sound device and a manual clock, worked as a
/// player would. A fixture holds one or derives from it. What a player could not do throws, which fails the
/// test.
class EngineRig {
public:
    static constexpr float kFrame = 1.0f / 60;

    /// An active object, or the name of one. "Slot2/Name" is the first "Name" anywhere below a "Slot2".
    struct Target {
        Target(const char* path) : Target(std::string(path)) {}
        Target(const std::string& path) : object(Find(path)) {}
        Target(engine::Object& object) : object(object) {}
        Target(const engine::Component& component) : object(component.Self()) {}

        engine::Object& object;
    };

    EngineRig();
    virtual ~EngineRig();
    EngineRig(const EngineRig&) = delete;
    EngineRig& operator=(const EngineRig&) = delete;

    /// As if the program ended and started again: only the data folder is left. Register scenes anew.
    void Relaunch();
    /// Destroys every object now, for a fixture whose components use its other members.
    void Shutdown();
    const std::string& DataFolder() const { return dataFolder.Path(); }

    // Time

    /// One frame of any length. Every frame that the rig runs goes through here.
    virtual void RunFrame(float seconds);
    void RunFrames(int count = 1);
    void RunSeconds(float seconds);
    /// Steps until `done`, for at most `limit` seconds of game time. Returns whether it came true.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& done, float limit = 30);
    /// The same for what sockets or other threads bring about. Game time then runs no faster than real time,
    /// and `limit` is real seconds.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& done, float limit = 30);

    // Hands. Each call runs the frames that it needs, so its effects are there when it returns.

    /// Clicks the middle of `target` within one frame, scrolling to it if need be. Throws if something else
    /// would get the press.
    void Press(Target target);
    /// Whether a press would reach `target` and, if it is a control, be heeded.
    bool CanPress(Target target);
    void Drag(Target target, engine::Vec2 by);
    /// Opens a dropdown and presses one of its options.
    void Choose(Target dropdown, int index);

    /// In reference pixels.
    static engine::Vec2 CenterOf(Target target);
    void PointerDown(engine::Vec2 position, int pointer = engine::kMousePointer);
    void PointerMove(engine::Vec2 position, int pointer = engine::kMousePointer);
    void PointerUp(engine::Vec2 position, int pointer = engine::kMousePointer);

    void KeyDown(engine::Key key);
    void KeyUp(engine::Key key);
    void TapKey(engine::Key key);
    /// Into the field that has the focus.
    void Type(std::string text);
    /// Any other event.
    void Post(engine::InputEvent event);

    // Eyes and ears

    /// Throws when no active object has that name.
    static engine::Object& Find(std::string_view path);
    static bool IsShown(std::string_view path);
    /// Every text that is not empty on the shown canvases, or below `root`, from the bottom up.
    static std::vector<std::string> Texts();
    static std::vector<std::string> Texts(Target root);
    static bool ShowsText(std::string_view text);
    /// The first of Texts(target), or nothing.
    static std::string TextOf(Target target);
    /// The shown texts that do not fit their rectangle even when shrunk.
    static std::vector<std::string> CutTexts();

    /// The paths of the clips that began to sound since the last call, such as "Sounds/click".
    std::vector<std::string> TakeSounds();
    /// Lines of both levels, or errors alone, since the start or ClearLog().
    std::vector<std::string> LogLines() const;
    std::vector<std::string> Errors() const;
    void ClearLog();
    /// Web addresses that would have opened in a browser.
    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }

    // Resources

    static void ReplaceResource(engine::ResourceKind kind, std::string_view path, std::string content);
    static void HideResource(engine::ResourceKind kind, std::string_view path);

private:
    void ScrollTo(const engine::Object& object);
    engine::Vec2 Reach(const engine::Object& object);

    TemporaryFolder dataFolder;
    std::vector<std::string> sounds;
    std::vector<std::string> openedUrls;
    mutable std::mutex logMutex;
    std::vector<std::string> logLines;
    std::vector<std::string> errors;
    engine::LogRedirect logRedirect;
    std::unique_ptr<engine::Engine> running;
};
