#pragma once

namespace content {

/// "Lobby" with its panels, and the template of a bag item.
void RegisterLobby();
/// "InRoom".
void RegisterWaitingRoom();

}  // namespace content
