#pragma once

#include "engine/physics/collider.h"

namespace content {

/// A box about the object's origin that blocks nothing and reports who enters it.
inline engine::BoxCollider& AddVolume(engine::Object& object, engine::Vec3 size) {
    auto& box = object.Add<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return box;
}

}  // namespace content
