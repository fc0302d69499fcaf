#pragma once

#include <vector>

#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"

/// Lets the local player pick a team. Its object has a Dropdown, whose options are the team numbers.
class UISelectTeamColor : public engine::Component {
public:
    engine::Ref<engine::ui::Image> CaptionBackgroud;

    /// A count below 1 offers one team for each colour.
    void Init(int maxTeamCount);
    /// Shows the team that the server assigned, with an option of its own when the mode offers no such team.
    /// Only the player's own changes are sent, and only after the first call.
    void SetValue(int val);
    void OnChangeItem();

private:
    /// The mode's teams, and `team` among them.
    void Offer(int team);

    engine::Ref<engine::ui::Dropdown> colorDropdown;
    int teamCount = 0;
    /// In the order of the options.
    std::vector<int> offeredTeams;
    int curSelected = 0;
    bool bInitColor = false;
    /// While SetValue moves the dropdown, whose report of that change is not the player's.
    bool settingValue = false;
};

/// Turns an option of the open list from a team number into that team's colour.
class DropdownColorItem : public engine::Component {
public:
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::Text> colorLab;

private:
    void OnCreate() override;
};
