#include "screens/room/select_team_color.h"

#include <string>

#include "data/global.h"
#include "link/send.h"

void UISelectTeamColor::Init(int maxTeamCount) {
    const int teams = maxTeamCount > 0 ? maxTeamCount : Global::kTeamColors;

    colorDropdown = Self().Require<engine::ui::Dropdown>();
    colorDropdown->ClearOptions();
    for (int team = 0; team < teams; ++team) colorDropdown->AddOption(std::to_string(team));
}

void UISelectTeamColor::SetValue(int val) {
    colorDropdown->SetValue(val);
    CaptionBackgroud->color = Global::GetColor(val);
    curSelected = val;
    bInitColor = true;
}

void UISelectTeamColor::OnChangeItem() {
    if (!bInitColor) return;
    curSelected = std::stoi(colorDropdown->Caption());
    CaptionBackgroud->color = Global::GetColor(curSelected);

    protoPB::OpSelectTeam choice;
    choice.set_team(curSelected);
    SendOperation(protoPB::SelectTeam, choice);
}

void DropdownColorItem::OnCreate() {
    img->color = Global::GetColor(std::stoi(colorLab->text));
    colorLab->Self().SetActive(false);
}
