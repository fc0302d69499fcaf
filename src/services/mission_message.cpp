/*
 * Slides a mission banner in and out at the top of the screen. The routine Move only changes
 * `lowered`, and Place turns that share into a position late in each frame. MissionMessageComp
 * finds the banner, fetches the text and keeps its own closed flag, so that repeated closing does
 * nothing.
 */
#include "services/mission_message.h"

#include <cmath>
#include <stdexcept>

#include "data/global.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"

namespace {

constexpr float kMoveSeconds = 0.5f;

std::string WithLineBreaks(std::string text) {
    constexpr std::string_view escape = "\\n";
    // The texts spell a line break as a backslash and an n. Each replacement shortens the text by
    // one character, so the loop ends.
    for (auto at = text.find(escape); at != std::string::npos; at = text.find(escape, at)) {
        text.replace(at, escape.size(), "\n");
    }
    return text;
}

}  // namespace

void MissionBox::OnCreate() {
    engine::ui::RectOf(*this).pivot = {0.5f, 0};
    Place();
}

void MissionBox::Show(std::string title, std::string content) {
    bShow = true;
    titleTxt->text = std::move(title);
    contentTxt->text = std::move(content);
    StartRoutine(Move(0, 1));
}

void MissionBox::CloseBox() {
    // Only a banner that was shown slides back; otherwise Move(1, 0) would first bring a hidden
    // one into view.
    if (std::exchange(bShow, false)) StartRoutine(Move(1, 0));
}

// Moves may overlap. The one started last steps last and ends last, so it wins.
engine::Routine MissionBox::Move(float from, float to) {
    float t = 0;
    while (t < 1) {
        t += engine::DeltaTime() / kMoveSeconds;
        lowered = engine::Lerp(from, to, t);
        co_await engine::NextFrame{};
    }
}

// Worked out afresh each frame, because the window can change shape at any time.
void MissionBox::Place() {
    auto& rect = engine::ui::RectOf(*this);
    const engine::Vec2 screen = engine::ScreenSize();
    const engine::Vec2 defaultPosition{std::trunc(screen.x / 2), screen.y};
    // On a screen of 1920 by 1080 with a banner 100 high, y runs from 1080 when hidden to 980 when
    // fully down, and x stays at 960.
    const engine::Vec2 downPosition{defaultPosition.x, screen.y - rect.Height()};
    rect.SetScreenPosition(engine::Lerp(defaultPosition, downPosition, lowered));
}

void MissionMessageComp::ShowMission(int missionId) {
    // A banner that went with its scene leaves the reference empty, so the new scene's is looked
    // up.
    if (!missionBox) missionBox = engine::FindComponent<MissionBox>();

    const std::string text = Global::Instance().GetStrings("Mission_" + std::to_string(missionId));
    // Both checks come before the banner is changed, so a call that throws leaves an earlier
    // mission standing.
    if (text.empty()) throw std::runtime_error("Cant Find Mission :" + std::to_string(missionId));
    if (!missionBox) throw std::runtime_error("Cant Find MissionBox");

    missionBox->Show("任务", WithLineBreaks(text));
    bClosed = false;
}

void MissionMessageComp::Close() {
    // The flag starts as false, so the test of missionBox covers a Close that comes before any
    // mission.
    if (!std::exchange(bClosed, true) && missionBox) missionBox->CloseBox();
}
