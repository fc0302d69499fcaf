#pragma once

#include <string>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

/// A model from one text, whose file is called "test.model".
inline std::shared_ptr<const engine::Model> ModelOf(const std::string& text) {
    return engine::ParseModel(
        "test", [&](const std::string& name) { return name == "test" ? std::optional(text) : std::nullopt; });
}

inline engine::Object& PlaceModel(const std::string& text, engine::Vec3 position = {}) {
    engine::Object& object = engine::SceneRoot().AddChild("Model");
    object.SetPosition(position);
    object.Add<engine::MeshRenderer>(ModelOf(text));
    return object;
}

/// Looks at the origin from 10 units away, pitched as in a match.
inline engine::Camera& AddCamera() {
    engine::Object& object = engine::SceneRoot().AddChild("Camera");
    object.SetRotation(engine::Euler({65, 0, 0}));
    object.SetPosition(object.Forward() * -10.0f);
    return object.Add<engine::Camera>();
}
