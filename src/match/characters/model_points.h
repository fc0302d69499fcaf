#pragma once

#include "engine/core/object.h"

// The places that every character model has in common, in the model's own units.

/// The two ends of the forward probe. They turn with the model.
struct RayPoints {
    engine::Ref<engine::Object> front;
    engine::Ref<engine::Object> back;
};

RayPoints AddRayPoints(engine::Object& model);

/// Makes `hat` a child of `model`, on top of the head. It keeps its size.
void PutOnHead(engine::Object& hat, engine::Object& model);
