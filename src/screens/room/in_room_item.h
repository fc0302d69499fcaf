#pragma once

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "proto/protoPB.pb.h"

/// One slot of the waiting room. A hidden slot is free.
class InRoomItem : public engine::Component {
public:
    struct BadgeLook {
        engine::Color color = engine::kWhite;
        engine::ui::Sprite icon;
    };

    engine::Ref<engine::ui::Text> name;
    engine::Ref<engine::ui::Text> rank;
    engine::Ref<engine::ui::Image> roleImage;
    engine::Ref<engine::ui::Image> teamColor;
    /// Shown on the local player's slot.
    engine::Ref<engine::Object> localMark;

    /// The badge of the host or of a player who is ready.
    engine::Ref<engine::ui::Image> readyPanel;
    engine::Ref<engine::ui::Text> readyText;
    engine::Ref<engine::ui::Image> readyIcon;
    BadgeLook hostLook;
    BadgeLook readyLook;

    /// With the player's latest choice of team.
    protoPB::RoleInfoInRoom RoleInfo;

    void Init(const protoPB::RoleInfoInRoom& info, int hostID);
    void Disable() { Self().SetActive(false); }
    void ReadyUI() { readyPanel->Self().SetActive(true); }
    void CancelReadyUI() { readyPanel->Self().SetActive(false); }
    void BeHost();
    void SetTeamColor(int team);

private:
    void DressBadge(bool host);
};
