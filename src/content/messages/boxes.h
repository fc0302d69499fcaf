#pragma once

#include "engine/core/object.h"

namespace content {

// Both have the children "Title", "Content" and "Ok", and grow to fit a long text.
void BuildInfoBox(engine::Object& box);
/// Has "Cancel" too.
void BuildOkCancelBox(engine::Object& box);

}  // namespace content
