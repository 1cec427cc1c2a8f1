#include "paths/GroundClearance.h"

#include "engine/core/Math.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/physics2d/ShapeSink2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
using engine::Vector2;

// Around a corner, the share of directions that lead into the ground tells its kind: a
// convex corner has less than half, flat ground or two pieces meeting flush half, a
// concave one more. The probe stays well inside the smallest piece.
constexpr float kProbeRadius = 0.01f;
constexpr int kProbeDirections = 32;

float Cross(Vector2 a, Vector2 b)
{
    return a.x * b.y - a.y * b.x;
}

// Strictly inside a convex polygon of either winding.
bool Inside(const std::vector<Vector2>& polygon, Vector2 p)
{
    float sign = 0;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const float side = Cross(polygon[(i + 1) % n] - polygon[i], p - polygon[i]);
        if (std::abs(side) <= 1e-7f) return false;
        if (sign == 0) {
            sign = side;
        } else if ((side > 0) != (sign > 0)) {
            return false;
        }
    }
    return n >= 3;
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b)
{
    const Vector2 ab = b - a;
    const float lengthSquared = Vector2::Dot(ab, ab);
    const float t = lengthSquared > 0 ? engine::Math::Clamp01(Vector2::Dot(p - a, ab) / lengthSquared) : 0.0f;
    return (a + ab * t - p).Magnitude();
}

// Distance from p to a convex polygon, 0 inside it.
float DistanceToPolygon(const std::vector<Vector2>& polygon, Vector2 p)
{
    if (Inside(polygon, p)) return 0;
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        best = std::min(best, DistanceToSegment(p, polygon[i], polygon[(i + 1) % polygon.size()]));
    }
    return best;
}

// Whether two convex polygons share interior (separating axes: the edge normals of both).
bool Overlap(const std::vector<Vector2>& a, const std::vector<Vector2>& b)
{
    auto separated = [](const std::vector<Vector2>& edges, const std::vector<Vector2>& one,
                        const std::vector<Vector2>& other) {
        for (std::size_t i = 0; i < edges.size(); ++i) {
            const Vector2 e = edges[(i + 1) % edges.size()] - edges[i];
            const Vector2 normal(-e.y, e.x);
            if (normal.SqrMagnitude() <= 1e-12f) continue;
            float minA = std::numeric_limits<float>::infinity(), maxA = -minA;
            float minB = minA, maxB = -minA;
            for (const Vector2 p : one) {
                minA = std::min(minA, Vector2::Dot(p, normal));
                maxA = std::max(maxA, Vector2::Dot(p, normal));
            }
            for (const Vector2 p : other) {
                minB = std::min(minB, Vector2::Dot(p, normal));
                maxB = std::max(maxB, Vector2::Dot(p, normal));
            }
            // Touching is not overlapping: a capsule standing on the ground touches it.
            const float slack = 1e-4f * std::sqrt(normal.SqrMagnitude());
            if (maxA <= minB + slack || maxB <= minA + slack) return true;
        }
        return false;
    };
    return !separated(a, a, b) && !separated(b, a, b);
}

// Collects a collider's convex pieces in world space.
class WorldPolygons : public engine::ShapeSink2D {
public:
    explicit WorldPolygons(const engine::Transform& transform) : _transform(transform) {}

    void Circle(Vector2 center, float radius) override
    {
        // A round solid as a 16-sided polygon around it (a little larger, never smaller).
        constexpr int kSides = 16;
        const float outer = radius / std::cos(engine::Math::PI / kSides);
        std::vector<Vector2> points;
        for (int i = 0; i < kSides; ++i) {
            const float angle = 2.0f * engine::Math::PI * static_cast<float>(i) / kSides;
            points.push_back(World(center + Vector2(std::cos(angle), std::sin(angle)) * outer));
        }
        polygons.push_back(std::move(points));
    }
    void ConvexPolygon(const Vector2* points, int count) override
    {
        std::vector<Vector2> world;
        for (int i = 0; i < count; ++i) world.push_back(World(points[i]));
        polygons.push_back(std::move(world));
    }
    void Segment(Vector2 /*a*/, Vector2 /*b*/) override {}  // a line has no inside and no corners to cut

    std::vector<std::vector<Vector2>> polygons;

private:
    Vector2 World(Vector2 local) const { return _transform.LocalToWorld({local.x, local.y, 0}).ToVector2(); }
    const engine::Transform& _transform;
};

bool ActiveUpTo(const engine::SceneObject& object, const engine::SceneObject& root)
{
    for (const engine::SceneObject* o = &object; o != nullptr && o != &root; o = o->Parent()) {
        if (!o->IsActiveSelf()) return false;
    }
    return root.IsActiveSelf();
}
}  // namespace

std::optional<StandingWalker> StandingWalker::Of(engine::SceneObject& character)
{
    const engine::CapsuleCollider2D* capsule = character.FindInChildren<engine::CapsuleCollider2D>(true);
    if (capsule == nullptr) return std::nullopt;
    const engine::Vector3 scale = capsule->GetTransform().LossyScale();
    const bool vertical = capsule->Direction() == engine::CapsuleDirection2D::Vertical;
    const Vector2 size = capsule->Size();
    const float width = std::abs(vertical ? size.x * scale.x : size.y * scale.y);
    const float height = std::abs(vertical ? size.y * scale.y : size.x * scale.x);
    StandingWalker walker;
    walker.radius = width * 0.5f;
    walker.halfHeight = std::max(height, width) * 0.5f;
    if (!vertical) {
        // Lying along x: its reach up and down is its radius.
        walker.halfHeight = walker.radius;
    }
    walker.offset = Vector2(capsule->Offset().x * scale.x, capsule->Offset().y * scale.y);
    return walker;
}

GroundClearance::GroundClearance(std::vector<Solid> solids) : _solids(std::move(solids))
{
    for (std::size_t s = 0; s < _solids.size(); ++s) {
        for (const Vector2 corner : _solids[s].points) {
            int inside = 0;
            for (int i = 0; i < kProbeDirections; ++i) {
                // Half a step off the axes, so no probe runs exactly along a straight edge.
                const float angle = 2.0f * engine::Math::PI * (static_cast<float>(i) + 0.5f) / kProbeDirections;
                inside += InsideAnySolid(corner + Vector2(std::cos(angle), std::sin(angle)) * kProbeRadius) ? 1 : 0;
            }
            if (2 * inside < kProbeDirections) _corners.push_back({corner, s});
        }
    }
}

bool GroundClearance::InsideAnySolid(Vector2 point) const
{
    return std::any_of(_solids.begin(), _solids.end(), [&](const Solid& s) { return Inside(s.points, point); });
}

GroundClearance GroundClearance::OfLevel(engine::SceneObject& root, int walkingLayer, const engine::LayerMatrix& layers)
{
    std::vector<Solid> solids;
    for (engine::Collider2D* collider : root.FindAllInChildren<engine::Collider2D>(true)) {
        const engine::SceneObject& owner = collider->Owner();
        if (collider->IsTrigger() || !collider->IsEnabled() || !ActiveUpTo(owner, root)) continue;
        if (!layers.Collides(owner.Layer(), walkingLayer)) continue;
        const engine::RigidBody2D* body = collider->Owner().FindInParents<engine::RigidBody2D>();
        if (body != nullptr && body->BodyType() != engine::RigidbodyType2D::Static) continue;
        WorldPolygons sink(collider->GetTransform());
        collider->BuildShapes(sink);
        for (std::vector<Vector2>& points : sink.polygons) {
            if (points.size() >= 3) solids.push_back({std::move(points), owner.Name()});
        }
    }
    return GroundClearance(std::move(solids));
}

GroundClearance::Result GroundClearance::Along(Vector2 a, Vector2 b, const StandingWalker& walker) const
{
    // The capsule's core (from its lower to its upper circle centre) swept along a–b.
    const float reach = std::max(0.0f, walker.halfHeight - walker.radius);
    const Vector2 low(walker.offset.x, walker.offset.y - reach);
    const Vector2 high(walker.offset.x, walker.offset.y + reach);
    const std::vector<Vector2> swept = {a + low, b + low, b + high, a + high};

    Result result;
    result.clearance = std::numeric_limits<float>::infinity();
    result.point = a;
    const Vector2 along = b - a;
    const float length = along.Magnitude();
    const float cosine = length > 1e-6f ? std::abs(along.x) / length : 1.0f;
    result.allowance = kTolerance + walker.radius * (1.0f - cosine);
    for (const Corner& corner : _corners) {
        // A flat parallelogram (a zero-length segment or core) is a segment: measure to it.
        const float distance = std::abs(Cross(b - a, high - low)) > 1e-8f
                                   ? DistanceToPolygon(swept, corner.point)
                                   : std::min(DistanceToSegment(corner.point, a + low, b + high),
                                              DistanceToSegment(corner.point, a + high, b + low));
        const float clearance = distance - walker.radius;
        if (clearance < result.clearance) {
            result.clearance = clearance;
            result.point = corner.point;
            result.solid = _solids[corner.solid].name;
            result.throughSolid = false;
        }
    }
    for (const Solid& solid : _solids) {
        if (Overlap(swept, solid.points) && -walker.radius < result.clearance) {
            result.clearance = -walker.radius;
            result.point = a;
            result.solid = solid.name;
            result.throughSolid = true;
        }
    }
    return result;
}
