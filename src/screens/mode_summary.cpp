/*
 * Loads a mode's picture by its scene name, and fills in the goal and any title.
 */
#include "screens/mode_summary.h"

engine::ui::Sprite ModePicture(const std::string& sceneName) {
    return engine::ui::LoadSprite("Texture/Mode/" + sceneName);
}

void ModeSummary::Show(const protoPB::RoomConfig& mode) {
    picture->sprite = ModePicture(mode.scenename());
    goal->text = mode.condition();
    if (title) title->text = mode.showname();
}
