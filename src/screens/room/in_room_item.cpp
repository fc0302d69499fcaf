/*
 * Draws a player into a slot and keeps a copy of the data, in which SetTeamColor() keeps the team
 * current. One badge serves as host mark and ready mark, so its look is set apart from whether it
 * shows.
 */
#include "screens/room/in_room_item.h"

#include "data/global.h"
#include "link/client.h"
#include "screens/player_display.h"

void InRoomItem::Init(const protoPB::RoleInfoInRoom& info, int hostID) {
    const bool host = info.id() == hostID;
    DressBadge(host);
    // A reused slot may still show the last player's badge.
    if (!host) CancelReadyUI();

    Self().SetActive(true);
    RoleInfo = info;
    name->text = info.name();
    rank->text = RankText(info.rank());
    ShowPortrait(*roleImage, info.roletype());
    SetTeamColor(info.team());
    localMark->SetActive(Client::GetInstance()->IsLocalRole(info.id()));
}

void InRoomItem::BeHost() {
    DressBadge(true);
    ReadyUI();
}

void InRoomItem::DressBadge(bool host) {
    const BadgeLook& look = host ? hostLook : readyLook;
    readyText->text = host ? "房  主" : "准  备";
    readyPanel->color = look.color;
    readyIcon->sprite = look.icon;
}

void InRoomItem::SetTeamColor(int team) {
    RoleInfo.set_team(team);
    teamColor->color = Global::GetColor(team);
}
