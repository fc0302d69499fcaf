/*
 * Records where a blade's ends were in each late update, and drops samples once they outlive the
 * ribbon.
 */
#include "engine/render/trail.h"

#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

void Trail::OnHide() {
    Drawable::OnHide();
    samples.clear();
    inStroke = false;
}

void Trail::LateUpdate() {
    for (Sample& sample : samples) sample.age += DeltaTime();
    while (!samples.empty() && samples.front().age > lifetime) samples.pop_front();
    if (emit)
        samples.push_back({.base = Self().ToWorld(base), .tip = Self().ToWorld(tip), .joined = inStroke});
    // Set after the push, so that the first sample following a pause starts a separate piece.
    inStroke = emit;
}

}  // namespace engine
