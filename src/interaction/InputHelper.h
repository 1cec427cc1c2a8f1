#pragma once
// InputHelper: pointer-ray helpers.

#include "engine/core/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class InputHelper {
public:
    // The point where the ray from `camera` through the pointer meets the horizontal
    // plane y = plane's world y. The ray must not be parallel to that plane.
    static engine::Vector3 GetPlaneYIntersection(const engine::Camera& camera, const engine::Transform& plane);
};
