/*
 * Fetches the model on demand; while it is null, each call asks LoadModel again.
 */
#include "engine/render/mesh_renderer.h"

namespace engine {

const Model* MeshRenderer::GetModel() {
    if (!model) model = LoadModel(modelName);
    return model.get();
}

}  // namespace engine
