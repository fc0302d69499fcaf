/*
 * Works the engine from a test: input goes in as posted events, frames are stepped by hand, and
 * results are read from the object tree and the laid-out interface. Names are resolved among
 * active objects, and a press first scrolls to its target and checks that nothing covers it.
 * Posting an event runs a frame, so objects may change or go between two calls. Sounds, opened
 * addresses and log lines gather in the rig until taken or cleared, and outlast a relaunch.
 */
#include "support/engine_rig.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "engine/runtime/engine.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/scroll_view.h"

using engine::Object;
using engine::Vec2;
using Phase = engine::PointerEvent::Phase;
namespace ui = engine::ui;

namespace {

int FramesIn(float seconds) {
    // Rounds instead of truncating, so that a quotient of 5.9999 for 0.1 s still gives 6 frames.
    return static_cast<int>(std::lround(seconds / EngineRig::kFrame));
}

bool IsAtOrBelow(const Object* object, const Object& ancestor) {
    while (object && object != &ancestor) object = object->Parent();
    return object != nullptr;
}

/// The last name must be the object's own; the earlier ones may skip generations.
bool Matches(const Object& object, std::string_view path) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is compared.
    // For "A/B" the object must be called B, and then each ancestor is tried against "A"; trying
    // them all lets a name occur more than once on the way up.
    const auto slash = path.rfind('/');
    if (object.name != path.substr(slash + 1)) return false;
    if (slash == std::string_view::npos) return true;
    for (const Object* above = object.Parent(); above; above = above->Parent()) {
        if (Matches(*above, path.substr(0, slash))) return true;
    }
    return false;
}

Object* Search(std::string_view path) {
    Object* found = nullptr;
    engine::VisitActiveObjects([&](Object& object) {
        if (Matches(object, path)) found = &object;
        // Returning false ends the visit, so the first match wins.
        return !found;
    });
    return found;
}

std::string PathOf(const Object& object) {
    const Object* parent = object.Parent();
    // Stops below a parent without a name, so that paths do not begin with a slash.
    return parent && !parent->name.empty() ? PathOf(*parent) + "/" + object.name : object.name;
}

ui::Interface& FreshInterface() {
    ui::Interface::Get().Refresh();
    return ui::Interface::Get();
}

std::vector<std::string> TextsWhere(const std::function<bool(const ui::Text&, const ui::Frame&)>& wanted) {
    std::vector<std::string> texts;
    for (const auto& placed : FreshInterface().Widgets()) {
        const auto* text = dynamic_cast<const ui::Text*>(placed.widget.Get());
        if (text && !text->text.empty() && wanted(*text, placed.frame)) texts.push_back(text->text);
    }
    return texts;
}

/// Why a press on the middle of `object` would not get to it; empty if it would.
std::string ObstacleTo(const Object& object) {
    if (!object.Active()) return "it is hidden";
    const Object* hit = FreshInterface().ObjectAt(ui::FrameOf(object).onScreen.Center());
    if (!hit) return "nothing takes a press there";
    // A hit on a button's label counts as a hit on the button, because both lead to the same
    // control. Where no control takes the press, the hit must be the object itself or something
    // below it.
    const ui::Control* receiver = ui::ControlOver(hit);
    const bool reached = receiver ? receiver == ui::ControlOver(&object) : IsAtOrBelow(hit, object);
    return reached ? "" : PathOf(*hit) + " is in the way";
}

}  // namespace

EngineRig::EngineRig()
    : logRedirect([this](engine::LogLevel level, std::string_view line) {
          // Lines may come from other threads. The mutex and both lists are declared before
          // logRedirect, so they exist before the first line and outlive the last.
          const std::scoped_lock lock(logMutex);
          logLines.emplace_back(line);
          if (level == engine::LogLevel::Error) errors.emplace_back(line);
      }) {
    Relaunch();
}

// Defined here because the header only declares engine::Engine, and unique_ptr needs the whole
// type to delete it.
EngineRig::~EngineRig() = default;

void EngineRig::Relaunch() {
    // The old engine must be gone before the new one is built; assigning alone would build the new
    // one first. The two hooks below are then set again for the new engine.
    running.reset();
    running = std::make_unique<engine::Engine>(
        engine::EngineOptions{.resourceFolder = TILEBANG_RESOURCE_DIR, .dataFolder = DataFolder()});
    engine::Audio::Get().onPlay = [this](const engine::AudioClip& clip) { sounds.push_back(clip.Path()); };
    engine::Device::Get().ReplaceBrowser([this](const std::string& url) { openedUrls.push_back(url); });
}

void EngineRig::Shutdown() {
    engine::World::Get().Clear();
}

void EngineRig::RunFrame(float seconds) {
    running->Step(seconds);
}

void EngineRig::RunFrames(int count) {
    // Goes through the virtual RunFrame, so a fixture's override takes part in each frame.
    for (int frame = 0; frame < count; ++frame) RunFrame(kFrame);
}

void EngineRig::RunSeconds(float seconds) {
    RunFrames(FramesIn(seconds));
}

bool EngineRig::RunUntil(const std::function<bool()>& done, float limit) {
    // Asks before the first frame and once more after the last: a limit of 5 s allows 300 frames
    // and 301 questions.
    for (int left = FramesIn(limit); !done(); --left) {
        if (left <= 0) return false;
        RunFrames();
    }
    return true;
}

bool EngineRig::WaitUntil(const std::function<bool()>& done, float limit) {
    const auto giveOthersTime = [&] {
        if (done()) return true;
        // One frame's length of real sleep after each failed question keeps game time from
        // outrunning the sockets.
        std::this_thread::sleep_for(std::chrono::duration<float>(kFrame));
        return false;
    };
    return RunUntil(giveOthersTime, limit);
}

void EngineRig::ScrollTo(const Object& object) {
    constexpr int kMostNotches = 200;
    const Object* above = object.Parent();
    while (above && !above->Get<ui::ScrollView>()) above = above->Parent();
    if (!above) return;

    FreshInterface();
    const ui::Box window = ui::FrameOf(*above).onScreen;
    // Each notch runs a frame, in which game code may destroy the object, so it is held through a
    // Ref.
    const engine::Ref<const Object> goal(object);
    for (int notch = 0; notch < kMostNotches; ++notch) {
        const Vec2 center = ui::FrameOf(*goal).onScreen.Center();
        if (window.Contains(center) && ObstacleTo(*goal).empty()) return;
        // Distances are measured in window sizes, so that the axis further off decides even in a
        // long, narrow window. An object half a window below the middle gives (0, -0.5), thus back
        // = -0.5 and a notch of -1.
        const Vec2 away = (center - window.Center()) / window.Size();
        const float back = std::abs(away.x) > std::abs(away.y) ? -away.x : away.y;
        Post(engine::WheelEvent{window.Center(), back > 0 ? 1.0f : -1.0f});
        // The notch moved nothing, so the end of the list is reached. Returning is no promise that
        // the object can be pressed; Reach checks that afterwards.
        if (ui::FrameOf(*goal).onScreen.Center() == center) return;
    }
}

Vec2 EngineRig::Reach(const Object& object) {
    ScrollTo(object);
    if (const std::string obstacle = ObstacleTo(object); !obstacle.empty()) {
        throw std::runtime_error("cannot press " + PathOf(object) + ": " + obstacle);
    }
    return ui::FrameOf(object).onScreen.Center();
}

void EngineRig::Press(Target target) {
    const Vec2 position = Reach(target.object);
    // Posted without a frame of its own, so that PointerUp's frame handles both. A disabled
    // control does not throw here; CanPress is what tells.
    engine::Input::Get().Post(engine::PointerEvent{Phase::Down, engine::kMousePointer, position});
    PointerUp(position);
}

bool EngineRig::CanPress(Target target) {
    ScrollTo(target.object);
    const ui::Control* control = ui::ControlOver(&target.object);
    return ObstacleTo(target.object).empty() && (!control || (control->interactable && control->Shown()));
}

void EngineRig::Drag(Target target, Vec2 by) {
    const Vec2 start = Reach(target.object);
    PointerDown(start);
    // Unlike a press, a drag spends one frame on each of its three steps.
    PointerMove(start + by);
    PointerUp(start + by);
}

void EngineRig::Choose(Target dropdown, int index) {
    Press(dropdown);
    // Looked up only after the press, whose frame opens the list.
    Object* option = dropdown.object.Find("Option" + std::to_string(index));
    if (!option)
        throw std::runtime_error(PathOf(dropdown.object) + " offers no option " + std::to_string(index));
    Press(*option);
}

Vec2 EngineRig::CenterOf(Target target) {
    FreshInterface();
    return ui::FrameOf(target.object).onScreen.Center();
}

void EngineRig::PointerDown(Vec2 position, int pointer) {
    Post(engine::PointerEvent{Phase::Down, pointer, position});
}

void EngineRig::PointerMove(Vec2 position, int pointer) {
    Post(engine::PointerEvent{Phase::Move, pointer, position});
}

void EngineRig::PointerUp(Vec2 position, int pointer) {
    Post(engine::PointerEvent{Phase::Up, pointer, position});
}

void EngineRig::KeyDown(engine::Key key) {
    Post(engine::KeyEvent{key, true});
}

void EngineRig::KeyUp(engine::Key key) {
    Post(engine::KeyEvent{key, false});
}

void EngineRig::TapKey(engine::Key key) {
    engine::Input::Get().Post(engine::KeyEvent{key, true});
    KeyUp(key);
}

void EngineRig::Type(std::string text) {
    Post(engine::TextEvent{std::move(text)});
}

void EngineRig::Post(engine::InputEvent event) {
    engine::Input::Get().Post(std::move(event));
    RunFrames();
}

Object& EngineRig::Find(std::string_view path) {
    Object* found = Search(path);
    if (!found) throw std::runtime_error("no active object is called " + std::string(path));
    return *found;
}

bool EngineRig::IsShown(std::string_view path) {
    return Search(path) != nullptr;
}

std::vector<std::string> EngineRig::Texts() {
    return TextsWhere([](const ui::Text&, const ui::Frame&) { return true; });
}

std::vector<std::string> EngineRig::Texts(Target root) {
    return TextsWhere(
        [&](const ui::Text& text, const ui::Frame&) { return IsAtOrBelow(&text.Self(), root.object); });
}

bool EngineRig::ShowsText(std::string_view text) {
    const auto texts = Texts();
    // Compares whole texts; a part of one does not count.
    return std::ranges::find(texts, text) != texts.end();
}

std::string EngineRig::TextOf(Target target) {
    const auto texts = Texts(target);
    return texts.empty() ? "" : texts.front();
}

std::vector<std::string> EngineRig::CutTexts() {
    return TextsWhere(
        [](const ui::Text& text, const ui::Frame& frame) { return text.Layout(frame.size).cut; });
}

std::vector<std::string> EngineRig::TakeSounds() {
    return std::exchange(sounds, {});
}

std::vector<std::string> EngineRig::LogLines() const {
    const std::scoped_lock lock(logMutex);
    // Returns a copy made under the lock, so a caller can walk through it while other threads go
    // on logging.
    return logLines;
}

std::vector<std::string> EngineRig::Errors() const {
    const std::scoped_lock lock(logMutex);
    return errors;
}

void EngineRig::ClearLog() {
    const std::scoped_lock lock(logMutex);
    logLines.clear();
    errors.clear();
}

void EngineRig::ReplaceResource(engine::ResourceKind kind, std::string_view path, std::string content) {
    engine::Resources::Get().Replace(kind, path, std::move(content));
}

void EngineRig::HideResource(engine::ResourceKind kind, std::string_view path) {
    engine::Resources::Get().Hide(kind, path);
}
