#pragma once

#include "content/content.h"

namespace content {

/// "Init", "Register", "Login" and "Loading".
void RegisterStartScenes(const Options& options);

}  // namespace content
