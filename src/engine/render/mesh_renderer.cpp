#include "engine/render/mesh_renderer.h"

namespace engine {

const Model* MeshRenderer::GetModel() {
    return model.get();
}

}  // namespace engine
