#pragma once

#include "services/debug_panel.h"

namespace content {

/// Hidden until F4.
DebugPanel& DeveloperPanel(engine::Object& canvas);

}  // namespace content
