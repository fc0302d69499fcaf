#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/characters/stat_bars.h"

/// The player's name and rank, with the character that they will take into a room.
class UIPlayerInfoPanel : public engine::Component, public StatBars {
public:
    engine::Ref<engine::ui::Text> rank;
    engine::Ref<engine::ui::Text> playerName;
    engine::Ref<engine::ui::Image> roleImage;

    void RefreshRoleData();

private:
    void Start() override { RefreshRoleData(); }
};
