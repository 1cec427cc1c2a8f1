/*
 * Finds where the camera ray through the pointer crosses a horizontal plane.
 */
#include "interaction/InputHelper.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

engine::Vector3 InputHelper::GetPlaneYIntersection(const engine::Camera& camera, const engine::Transform& plane)
{
    const engine::Ray ray = camera.RayThroughScreen(engine::Input::PointerPosition());
    const float planeY = plane.Position().y;
    // Origin y 10, plane y 2 and direction y -0.5 give -16, so the result lies 16 directions along
    // the ray.
    return ray.origin - ray.direction * ((ray.origin.y - planeY) / ray.direction.y);
}
