#pragma once

#include <string>

#include "server/rules/arena.h"

// A match as one side sees it, a line for each crate, bomb, barrier, buff, stack of hats and character.
// Once the client has heard everything, the two texts are the same.

std::string ServerView(const server::Arena& arena);
/// From the objects of the open scene, which are what the player sees.
std::string ClientView();
