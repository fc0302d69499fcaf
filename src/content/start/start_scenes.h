#pragma once

#include <string>

namespace content {

/// "Init", "Register", "Login" and "Loading".
void RegisterStartScenes(const std::string& addressService);

}  // namespace content
