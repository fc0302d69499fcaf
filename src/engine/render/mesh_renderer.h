#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/model.h"

namespace engine {

/// Draws a model at its object's placement, posed by the Animator of the same object if there is one:
/// `object.Add<MeshRenderer>("Thing/Crate").material.tint = teamColor;`
class MeshRenderer : public Drawable<MeshRenderer> {
public:
    /// `modelName` is the path below assets/models, without ".model". It is loaded when first needed.
    explicit MeshRenderer(std::string modelName) : modelName(std::move(modelName)) {}
    explicit MeshRenderer(std::shared_ptr<const Model> model) : model(std::move(model)) {}

    Material material;
    /// Whether the model's dark patch is laid on the ground (y = 0) beneath it.
    bool castsShadow = true;

    const std::string& ModelName() const { return modelName; }
    /// Null when the model cannot be loaded.
    const Model* GetModel();

private:
    std::string modelName;
    std::shared_ptr<const Model> model;
};

}  // namespace engine
