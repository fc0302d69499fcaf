#pragma once

#include <vector>

#include "server/rules/arena.h"

namespace server {

/// A character as the tutorial's messages bring it.
protoPB::TutorialRoleInfo Introduction(const Arena& arena, const Character& character);

/// The frames that take a client from a fresh map to a match in progress.
std::vector<Frame> Snapshot(const Arena& arena);

}  // namespace server
