#pragma once

#include "fuzz/wild_values.h"
#include "link/package.h"

namespace fuzz {

/// Makes up a message from the server: mostly one that the active scene handles, with the inner message that
/// its envelope, or its player's skill, calls for.
Package WildPackage(Choices& choices, WildValues& values);

}  // namespace fuzz
