#pragma once
// PathGeometry: the segment arithmetic of the path graph's queries.

#include "engine/core/Vector3.h"

struct PathGeometry {
    // The point of the segment a–b nearest to `point`: the perpendicular foot when it
    // falls inside the segment, else the nearer end (a for a segment of zero length).
    static engine::Vector3 NearestPointOnSegment(engine::Vector3 a, engine::Vector3 b, engine::Vector3 point)
    {
        const engine::Vector3 ab = b - a;
        const float lengthSquared = engine::Vector3::Dot(ab, ab);
        if (lengthSquared <= 0.0f) {
            return a;
        }
        const float t = engine::Vector3::Dot(point - a, ab) / lengthSquared;
        if (t <= 0.0f) {
            return a;
        }
        if (t >= 1.0f) {
            return b;
        }
        return a + ab * t;
    }
};
