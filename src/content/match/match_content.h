#pragma once

namespace content {

/// Every arena, and every template that appears in one.
void RegisterMatch();

}  // namespace content
