#pragma once

#include <deque>
#include <map>

#include "match/grid/hat.h"

class Role;

/// The stacks of hats that stand on the grid.
class HatManager {
public:
    /// Builds the stacks of the current match's room. A second entry for one team is logged and left out.
    HatManager();
    HatManager(const HatManager&) = delete;
    HatManager& operator=(const HatManager&) = delete;

    /// The bottom hat, which the caller then moves, or null.
    Hat* TakeHat(int gID);
    /// Any cell can take a stack.
    void DropHat(int gID, Hat& hat);
    bool IsOwnerTeamHat(const Role& r, int hatGID) const;

private:
    void RefreshHatPos(int gID);

    /// The cell of each team's stack.
    std::map<int, int> hatArea;
    /// By cell, bottom hat first.
    std::map<int, std::deque<engine::Ref<Hat>>> hatDict;
};
