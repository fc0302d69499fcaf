#pragma once

#include "engine/core/object.h"
#include "proto/protoPB.pb.h"

/// A marked point of a scene, numbered by its object's name: "point-3".
class PointTarget : public engine::Component {
public:
    protoPB::EPointType type = protoPB::NormalPoint;

    int GetID() const { return pointID; }

private:
    void OnCreate() override;

    int pointID = 0;
};
