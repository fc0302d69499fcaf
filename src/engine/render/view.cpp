/*
 * Takes a snapshot of the camera for one frame and derives the borders that Sees() tests spheres
 * against.
 */
#include "engine/render/view.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/screen.h"

namespace engine {

View::View(const Camera& camera)
    : worldToClip(camera.WorldToClip()),
      eye(camera.Self().Position()),
      right(camera.Self().Rotation() * kRight),
      up(camera.Self().Rotation() * kUp),
      forward(camera.Self().Forward()),
      size(DevicePixels()),
      nearPlane(camera.nearPlane),
      pixelWidth(2 * std::tan(glm::radians(camera.fieldOfView) / 2) / size.y),
      lighting(camera.lighting) {
    lighting.toSun = Normalized(lighting.toSun);
    const glm::mat4 rows = glm::transpose(worldToClip);
    // A point is inside where -w <= x <= w and likewise for y; each sum or difference of rows is
    // one of these conditions. They must be taken before the guard band widens the matrix.
    borders = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1], rows[3] - rows[1]};
    // With unit normals, the dot product in Sees() is a distance that can be compared with a
    // radius.
    for (glm::vec4& border : borders) border /= glm::length(Vec3(border));
    worldToClip = glm::scale(glm::mat4(1), {1.0f / kGuardBand, 1.0f / kGuardBand, 1}) * worldToClip;
}

bool View::Sees(Vec3 center, float radius) const {
    return std::all_of(borders.begin(), borders.end(),
                       [&](glm::vec4 border) { return glm::dot(border, glm::vec4(center, 1)) > -radius; });
}

}  // namespace engine
