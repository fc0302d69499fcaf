/*
 * Looks up portraits and rank titles in the global tables, and disables an image that gets no
 * sprite.
 */
#include "screens/player_display.h"

#include "data/global.h"

void ShowPortrait(engine::ui::Image& image, protoPB::ERoleType type) {
    image.sprite = Global::Instance().PawnData.GetRoleImage(type);
    image.SetEnabled(static_cast<bool>(image.sprite));
}

std::string RankText(int points) {
    return "段位:" + Global::Instance().RankData.GetRankName(points);
}
