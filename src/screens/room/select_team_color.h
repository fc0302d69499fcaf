#pragma once

#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"

/// Lets the local player pick a team. Its object has a Dropdown, whose options are the team numbers.
class UISelectTeamColor : public engine::Component {
public:
    engine::Ref<engine::ui::Image> CaptionBackgroud;

    /// A count below 1 offers one team for each colour.
    void Init(int maxTeamCount);
    /// Shows the team that the server assigned. Changes are sent only after the first call.
    void SetValue(int val);
    void OnChangeItem();

private:
    engine::Ref<engine::ui::Dropdown> colorDropdown;
    int curSelected = 0;
    bool bInitColor = false;
};

/// Turns an option of the open list from a team number into that team's colour.
class DropdownColorItem : public engine::Component {
public:
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::Text> colorLab;

private:
    void OnCreate() override;
};
