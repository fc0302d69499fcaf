/*
 * Keeps a dropdown of team numbers in step with offeredTeams, whose positions are the option
 * indexes. Init() comes first, since it finds the dropdown; SetValue() then shows the server's
 * choice, and OnChangeItem() sends the player's.
 */
#include "screens/room/select_team_color.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/global.h"
#include "link/send.h"
#include "services/sound_manager.h"

void UISelectTeamColor::Init(int maxTeamCount) {
    teamCount = maxTeamCount > 0 ? maxTeamCount : Global::kTeamColors;
    colorDropdown = Self().Require<engine::ui::Dropdown>();
    Offer(0);
}

void UISelectTeamColor::Offer(int team) {
    std::vector<int> teams;
    for (int offered = 0; offered < teamCount; ++offered) teams.push_back(offered);
    // With 4 teams, team 6 gives 0, 1, 2, 3, 6 and team -1 gives -1, 0, 1, 2, 3, so the list stays
    // sorted.
    if (team < 0 || team >= teamCount) teams.insert(std::ranges::upper_bound(teams, team), team);
    if (teams == offeredTeams) return;

    offeredTeams = std::move(teams);
    colorDropdown->ClearOptions();
    for (const int offered : offeredTeams) colorDropdown->AddOption(std::to_string(offered));
}

void UISelectTeamColor::SetValue(int val) {
    Offer(val);
    const auto index = std::ranges::find(offeredTeams, val) - offeredTeams.begin();
    settingValue = true;
    colorDropdown->SetValue(static_cast<int>(index));
    settingValue = false;

    CaptionBackgroud->color = Global::GetColor(val);
    curSelected = val;
    bInitColor = true;
}

void UISelectTeamColor::OnChangeItem() {
    if (!bInitColor || settingValue) return;
    PlayUiSound(ESound::Click);
    // The caption is the team number itself, which differs from the option's index once a team out
    // of range is listed.
    curSelected = std::stoi(colorDropdown->Caption());
    CaptionBackgroud->color = Global::GetColor(curSelected);

    protoPB::OpSelectTeam choice;
    choice.set_team(curSelected);
    SendOperation(protoPB::SelectTeam, choice);
}

void DropdownColorItem::OnCreate() {
    // Relies on the label holding a number as Offer() wrote it; stoi throws on text that doesn't
    // start with one.
    img->color = Global::GetColor(std::stoi(colorLab->text));
    colorLab->Self().SetActive(false);
}
