/*
 * Attaches probe points and hats to a character model, at offsets in the model's own space, so
 * they follow it.
 */
#include "match/characters/model_points.h"

namespace {

engine::Object& AddPoint(engine::Object& model, std::string name, engine::Vec3 position) {
    engine::Object& point = model.AddChild(std::move(name));
    point.SetLocalPosition(position);
    point.SetRotation(engine::kNoRotation);
    return point;
}

}  // namespace

RayPoints AddRayPoints(engine::Object& model) {
    // Both ends have height 2, which keeps the probe level, 2.5 units long.
    return {AddPoint(model, "RayFrontPoint", {0, 2, 2.5f}), AddPoint(model, "RayBackPoint", {0, 2, 0})};
}

void PutOnHead(engine::Object& hat, engine::Object& model) {
    hat.SetParent(&model);
    hat.SetLocalPosition({0, 14, 1.6f});
    hat.SetLocalRotation(engine::kNoRotation);
}
