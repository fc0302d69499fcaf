#pragma once

namespace content {

/// "Tutorial" and the practice scene, "Single".
void RegisterTrainingScenes();

}  // namespace content
