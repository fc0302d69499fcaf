#pragma once

#include "engine/ui/dropdown.h"
#include "screens/mode_summary.h"
#include "screens/popup.h"

/// Asks for a room of that mode, to be entered with the default character. The answer comes as a join reply.
void RequestNewRoom(protoPB::EGameType type);

/// Offers every game mode, and asks for a room of the chosen one.
class UICreateRoomPanel : public Popup {
public:
    engine::Ref<engine::ui::Dropdown> roomsDropdown;
    engine::Ref<engine::ui::Button> createBtn;
    engine::Ref<ModeSummary> summary;

    void OnChangeMode();
    /// Works once for each showing of the panel.
    void OnClickCreate();
    void OnClose() { OnClickClose(); }

private:
    void Start() override;
    void OnShow() override { createBtn->interactable = true; }
    void ShowChosenMode();

    /// Null when the table is empty.
    const protoPB::RoomConfig* ChosenMode() const;
};
