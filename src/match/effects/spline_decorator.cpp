/*
 * Spreads copies of the items along a spline. Both Init methods hand ForEachCopy a callback that
 * turns a copy's running index into a share t of the curve, then places and turns the copy there.
 */
#include "match/effects/spline_decorator.h"

#include <algorithm>

void SplineDecorator::Init() {
    const int copies = frequency * static_cast<int>(items.size());
    // An open spline ends on a copy, while a loop's end is where its first copy lies.
    const int gaps = std::max(1, spline.loop ? copies : copies - 1);
    ForEachCopy([&](const engine::Template& item, int index) {
        // With 5 copies, an open spline gives t = 0, 0.25, 0.5, 0.75, 1; a loop stops at 0.8.
        const float t = static_cast<float>(index) / static_cast<float>(gaps);
        engine::Object& copy = item.Instantiate(Self());
        copy.SetLocalPosition(spline.Point(t));
        if (lookForward) copy.SetLocalRotation(engine::LookRotation(spline.Direction(t)));
    });
}

void SplineDecorator::ForEachCopy(const std::function<void(const engine::Template&, int)>& lay) const {
    int index = 0;
    for (int round = 0; round < frequency; ++round) {
        for (const engine::Template& item : items) lay(item, index++);
    }
}

void SplineDecoratorChain::Init() {
    ForEachCopy([&](const engine::Template& item, int index) {
        // With frequency 8 the divisor is 6, so index 3 lies at t = 0.5 and index 6 at the end.
        const float t = static_cast<float>(index) / (0.75f * static_cast<float>(frequency));
        engine::Object& link = item.Instantiate();
        link.SetPosition(spline.Point(t));
        if (lookForward) link.SetRotation(engine::LookRotation(spline.Direction(t)));
        if (engine::Object* mesh = link.Find("default"); mesh && index % 2 == 1) {
            const engine::Vec3 angles = engine::EulerAngles(mesh->Rotation());
            mesh->SetRotation(engine::Euler({90, angles.y, angles.z}));
        }
        // Parented last, after its world position and rotation are set.
        link.SetParent(&Self());
    });
}
