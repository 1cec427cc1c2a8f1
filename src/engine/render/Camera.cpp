/*
 * Converts points between world, view, viewport and screen space, one step at a time. ToView()
 * undoes the camera's position and rotation, WorldToViewport() divides by the visible half
 * extents, and WorldToScreen() scales by the pixel size; the opposite direction reverses these
 * steps. HalfHeightAt() holds the size difference between the two projections, and z passes
 * through as depth.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderHost.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"

#include <cmath>

namespace engine {

Camera* Camera::Main()
{
    Runtime* runtime = Runtime::CurrentOrNull();
    if (runtime == nullptr) return nullptr;
    // Searched anew on each call; with several matches the order of FindAll() decides.
    for (Camera* camera : runtime->FindAll<Camera>()) {
        if (camera->IsEnabled() && camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

void Camera::Reflect(Fields& f)
{
    f("_orthographic", _orthographic)("_fieldOfView", _fieldOfView)("_orthographicSize", _orthographicSize)(
        "_nearClip", _nearClip)("_farClip", _farClip)("_backgroundColor", _backgroundColor);
}

Vector2 Camera::PixelSize() const
{
    return RenderHost::LogicalSize();
}

float Camera::Aspect() const
{
    const Vector2 size = PixelSize();
    return size.y > 0.0f ? size.x / size.y : 1.0f;
}

float Camera::HalfHeightAt(float depth) const
{
    if (_orthographic) return _orthographicSize;
    // Grows linearly with depth: 60 degrees at depth 10 gives 10 * tan(30°), about 5.77. A
    // negative depth gives a negative result.
    return depth * std::tan(_fieldOfView * 0.5f * Math::Deg2Rad);
}

Vector3 Camera::ToView(Vector3 world) const
{
    const Transform& t = GetTransform();
    // Translation is removed before rotation, the reverse of FromView(); object scale plays no
    // part.
    return Quaternion::Inverse(t.Rotation()) * (world - t.Position());
}

Vector3 Camera::FromView(Vector3 view) const
{
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

Vector3 Camera::WorldToViewport(Vector3 world) const
{
    const Vector3 view = ToView(world);
    float depth = view.z;
    // Keeps the division below finite for points level with the camera, preserving the side they
    // are on. The returned z is still the unadjusted depth. Points behind a perspective camera
    // come out mirrored in x and y, so check z before using them.
    if (!_orthographic && std::fabs(depth) < 1e-6f) depth = depth < 0.0f ? -1e-6f : 1e-6f;
    const float halfHeight = HalfHeightAt(_orthographic ? 1.0f : depth);
    const float halfWidth = halfHeight * Aspect();
    return {0.5f + 0.5f * view.x / halfWidth, 0.5f + 0.5f * view.y / halfHeight, view.z};
}

Vector3 Camera::ViewportToWorld(Vector3 viewport) const
{
    const float depth = viewport.z;
    const float halfHeight = HalfHeightAt(depth);
    const float halfWidth = halfHeight * Aspect();
    // Maps 0–1 to -1–1 around the centre: x = 0.75 becomes half of halfWidth to the right.
    const Vector3 view{(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, depth};
    return FromView(view);
}

Vector3 Camera::WorldToScreen(Vector3 world) const
{
    const Vector3 v = WorldToViewport(world);
    const Vector2 size = PixelSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

Vector3 Camera::ScreenToWorld(Vector3 screen) const
{
    const Vector2 size = PixelSize();
    return ViewportToWorld({screen.x / size.x, screen.y / size.y, screen.z});
}

Ray Camera::RayThroughScreen(Vector2 screen) const
{
    const Vector3 nearPoint = ScreenToWorld({screen.x, screen.y, _nearClip});
    // Orthographic rays are all parallel; perspective ones start on the near plane and point away
    // from the camera's position.
    if (_orthographic) return Ray(nearPoint, GetTransform().Forward());
    return Ray(nearPoint, nearPoint - GetTransform().Position());
}

float Camera::WorldUnitsPerPixel(float depth) const
{
    const Vector2 size = PixelSize();
    // An orthographic size of 5 on a 960 pixel high screen gives 10 / 960, about 0.0104, at every
    // depth.
    return size.y > 0.0f ? 2.0f * HalfHeightAt(depth) / size.y : 0.0f;
}

}  // namespace engine
