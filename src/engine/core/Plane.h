#pragma once
// Plane: the points p with Dot(normal, p) + distance = 0; `normal` has unit length and
// points to the plane's positive side.

#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"

namespace engine {

struct Plane {
    Vector3 normal = Vector3::Up();
    float distance = 0.0f;

    constexpr Plane() = default;
    // The plane through `point` facing `normal` (normalised here).
    Plane(Vector3 normal_, Vector3 point) : normal(normal_.Normalized()), distance(-Vector3::Dot(normal, point)) {}
    // The plane with the given normal (normalised here) and distance term.
    Plane(Vector3 normal_, float distance_) : normal(normal_.Normalized()), distance(distance_) {}
    // The plane through three points, facing the side from which a, b, c run clockwise
    // (with these left-handed axes: Cross(b - a, c - a)).
    static Plane FromPoints(Vector3 a, Vector3 b, Vector3 c) { return Plane(Vector3::Cross(b - a, c - a), a); }

    // Signed distance from the plane to point: positive on the normal's side.
    constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    // True when point is on the positive side.
    constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    // The point of the plane nearest to point.
    constexpr Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }
    // The same plane facing the other way.
    constexpr Plane Flipped() const
    {
        Plane p;
        p.normal = -normal;
        p.distance = -distance;
        return p;
    }

    // Intersects the ray with the plane. Returns true when the ray hits it in front of
    // its origin, with `enter` the distance along the ray. A ray parallel to the plane
    // gets enter = 0 and false; a plane behind the origin gets a negative enter and false.
    bool Raycast(const Ray& ray, float& enter) const
    {
        float along = Vector3::Dot(ray.direction, normal);
        float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
        if (Math::Approximately(along, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }
};

}  // namespace engine
