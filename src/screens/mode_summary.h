#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "proto/protoPB.pb.h"

/// The emblem of a game mode, which is named after its scene.
engine::ui::Sprite ModePicture(const std::string& sceneName);

/// Tells the player what a game mode is called and how it is won.
class ModeSummary : public engine::Component {
public:
    engine::Ref<engine::ui::Image> picture;
    engine::Ref<engine::ui::Text> goal;
    /// Optional.
    engine::Ref<engine::ui::Text> title;

    void Show(const protoPB::RoomConfig& mode);
};
