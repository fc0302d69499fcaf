#pragma once

#include <functional>
#include <vector>

#include "engine/core/template.h"
#include "engine/math/bezier_spline.h"

/// Lays copies of `items`, `frequency` times over, evenly along a spline in its object's space.
class SplineDecorator : public engine::Component {
public:
    engine::BezierSpline spline;
    int frequency = 0;
    /// Each copy faces along the spline.
    bool lookForward = false;
    std::vector<engine::Template> items;

    /// Runs when the object is created.
    virtual void Init();

protected:
    /// Calls `lay` with each item in turn and the number of copies before it.
    void ForEachCopy(const std::function<void(const engine::Template&, int)>& lay) const;

private:
    void OnCreate() override { Init(); }
};

/// Lays a chain along a spline in the world. Every second link has its child "default" tipped over.
/// The links past three quarters of `frequency` all lie at the spline's end.
class SplineDecoratorChain : public SplineDecorator {
public:
    void Init() override;
};
