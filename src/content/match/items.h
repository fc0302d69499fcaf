#pragma once

namespace content {

/// The pickups, the props and materials of the tables, the props in hand and the trap.
void RegisterItems();

}  // namespace content
