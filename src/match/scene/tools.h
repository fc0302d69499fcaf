#pragma once

#include "engine/math/vector.h"
#include "proto/protoPB.pb.h"

namespace Common {

struct Tools {
    /// A message's X and Y are the world's x and z.
    static engine::Vec3 ToVector3(const protoPB::Vector& val) { return {val.x(), 0, val.y()}; }
    static engine::Vec3 MulVector3(engine::Vec3 a, engine::Vec3 b) { return a * b; }
};

}  // namespace Common
