#pragma once

#include "engine/core/object.h"

namespace content {

/// The templates of the notices.
void RegisterMessages();

/// The canvas of the boxes, the notices and the developer panel. It belongs in the first scene.
void AddMsgBoxManager(engine::Object& scene);

}  // namespace content
