#pragma once

#include <functional>

#include "content/ui/widgets.h"

class DirectionButton;
class GameMainUI;

namespace content {

/// The heads-up display lies over the characters' labels and under the boxes.
inline constexpr int kHudOrder = 5;

GameMainUI& MatchHud(engine::Object& sceneRoot);
/// There is no room to leave and no skill to use: the quit button just runs `leave`.
GameMainUI& PracticeHud(engine::Object& sceneRoot, std::function<void()> leave);

/// In the lower left corner.
DirectionButton& Joystick(Parent canvas);
/// In the upper left corner. It asks before it leaves the room.
ui::Button& QuitButton(Parent canvas);

void RegisterResultBox();

}  // namespace content
