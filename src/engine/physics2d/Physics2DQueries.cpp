// Physics2DWorld: overlap and ray queries.

#include "engine/core/Log.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/scene/Runtime.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Answers circle, point and ray queries against the Box2D world, turning the fixtures it finds
// back into colliders through the pointer stored in their user data. Overlap queries pick
// candidates by bounding box, filter them by layer and exact shape, then sort and drop repeats, so
// the order doesn't depend on how the candidates were found. Layers are read from the fixtures
// while FilterLayersCurrent() holds, otherwise from the scene objects. OverlapCircle and
// OverlapPoint share _queryScratch, so each call overwrites the list left by the one before.
Collider2D* ColliderOf(b2Fixture* fixture)
{
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Whether a fixture's collider is on one of the masked layers: its filter layer, when the
// world's filter layers are current, saves reading its object.
class LayerTest {
public:
    LayerTest(int layerMask, bool fromFixtures)
        : _mask(static_cast<std::uint32_t>(layerMask)), _fromFixtures(fromFixtures)
    {}
    bool operator()(const b2Fixture& fixture, const Collider2D& collider) const
    {
        // categoryBits holds the layer number itself here, not a bit per layer as Box2D usually
        // expects: a collider on layer 3 stores 3, and mask 0b1000 >> 3 & 1 gives 1, so it passes.
        const int layer = _fromFixtures ? fixture.GetFilterData().categoryBits : collider.Owner().Layer();
        return (_mask >> layer & 1u) != 0;
    }

private:
    // Unsigned, so that a mask with bit 31 set shifts in zeros.
    std::uint32_t _mask;
    bool _fromFixtures;
};

// Sorts by creation order and drops repeats (a collider may have several fixtures).
void SortUnique(std::vector<Collider2D*>& colliders)
{
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->InstanceId() < b->InstanceId(); });
    // std::unique only drops neighbouring repeats, so it relies on the sort having put a
    // collider's entries side by side.
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
}

// Collects the colliders of the fixtures the broadphase reports. Its boxes are larger than the
// shapes, so `Test` makes the exact decision; the cheaper layer check runs first.
template <class Test>
class FixtureQuery : public b2QueryCallback {
public:
    FixtureQuery(LayerTest layers, std::vector<Collider2D*>& results, Test test)
        : _layers(layers), _results(results), _test(test)
    {}
    bool ReportFixture(b2Fixture* fixture) override
    {
        Collider2D* collider = ColliderOf(fixture);
        if (collider != nullptr && _layers(*fixture, *collider) && _test(*fixture)) _results.push_back(collider);
        // True keeps the query going; false would end it at this fixture.
        return true;
    }

private:
    LayerTest _layers;
    std::vector<Collider2D*>& _results;
    Test _test;
};

// Keeps the nearest accepted hit. Box2D reports fixtures in no particular order, so the return
// value of ReportFixture steers the search.
class ClosestRay : public b2RayCastCallback {
public:
    explicit ClosestRay(LayerTest layers) : _layers(layers) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        Collider2D* collider = ColliderOf(fixture);
        if (collider == nullptr || !_layers(*fixture, *collider)) return -1.0f;  // look through it
        hit = collider;
        hitPoint = point;
        hitNormal = normal;
        hitFraction = fraction;
        // Clips the ray to this hit, so later reports can only be nearer and the last one stored
        // is the closest.
        return fraction;
    }

    Collider2D* hit = nullptr;
    b2Vec2 hitPoint{0, 0}, hitNormal{0, 0};
    float hitFraction = 1;

private:
    LayerTest _layers;
};

// Whether a fixture's box (grown by a margin far above the overlap tests' tolerance) meets
// `box`: nothing that overlaps lies outside it.
bool MayOverlap(const b2Fixture& fixture, const b2AABB& box)
{
    constexpr float kMargin = 0.01f;
    const b2Vec2 margin(kMargin, kMargin);
    for (int child = 0; child < fixture.GetShape()->GetChildCount(); ++child) {
        b2AABB grown = fixture.GetAABB(child);
        grown.lowerBound -= margin;
        grown.upperBound += margin;
        if (b2TestOverlap(grown, box)) return true;
    }
    return false;
}

}  // namespace

void Physics2DWorld::OverlapCircleAll(Vector2 center, float radius, int layerMask, std::vector<Collider2D*>& results)
{
    results.clear();
    // Written as a negation so that a NaN radius is refused along with negative ones; zero is
    // allowed.
    if (!(radius >= 0)) return;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at;
    at.Set(box2d::ToB2(center), 0.0f);
    auto overlaps = [&](b2Fixture& fixture) {
        const b2Shape* shape = fixture.GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            if (b2TestOverlap(&circle, 0, shape, child, at, fixture.GetBody()->GetTransform())) return true;
        }
        return false;
    };
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    const bool layersCurrent = FilterLayersCurrent();
    // The per-layer lists are grouped by filter layer, so they can be used only while those layers
    // are current; otherwise a collider whose object changed layer would be missed.
    if (layersCurrent && FewCollidersOn(layerMask)) {
        // Testing the few colliders of the masked layers one by one is cheaper than walking
        // the broadphase past everything else near the circle; the overlap test decides
        // either way, so both find the same colliders.
        for (int layer = 0; layer < LayerMatrix::kLayerCount; ++layer) {
            if ((static_cast<std::uint32_t>(layerMask) >> layer & 1u) == 0) continue;
            for (Collider2D* collider : _layerColliders[static_cast<std::size_t>(layer)]) {
                for (b2Fixture* fixture : collider->_fixtures) {
                    if (MayOverlap(*fixture, box) && overlaps(*fixture)) {
                        results.push_back(collider);
                        // One overlapping fixture is enough to list the collider.
                        break;
                    }
                }
            }
        }
    } else {
        FixtureQuery query(LayerTest(layerMask, layersCurrent), results, overlaps);
        _world->QueryAABB(&query, box);
    }
    SortUnique(results);
}

bool Physics2DWorld::FewCollidersOn(int layerMask) const
{
    std::size_t count = 0;
    for (int layer = 0; layer < LayerMatrix::kLayerCount; ++layer) {
        if ((static_cast<std::uint32_t>(layerMask) >> layer & 1u) != 0) {
            count += _layerColliders[static_cast<std::size_t>(layer)].size();
        }
    }
    // The list must be short both in itself and against the world: 10 masked colliders qualify
    // among 40 (10 * 4 <= 40) but not among 39, and 17 never do.
    return count <= 16 && count * 4 <= _colliders.size();
}

int Physics2DWorld::OverlapCircle(Vector2 center, float radius, Collider2D** results, int capacity, int layerMask)
{
    if (results == nullptr || capacity <= 0) return 0;
    // Everything is gathered and sorted before the cut, so a full buffer holds the colliders with
    // the lowest instance ids, not the nearest ones.
    OverlapCircleAll(center, radius, layerMask, _queryScratch);
    const int count = std::min(capacity, static_cast<int>(_queryScratch.size()));
    std::copy_n(_queryScratch.begin(), count, results);
    return count;
}

void Physics2DWorld::OverlapPointAll(Vector2 point, int layerMask, std::vector<Collider2D*>& results)
{
    results.clear();
    const b2Vec2 p = box2d::ToB2(point);
    FixtureQuery query(LayerTest(layerMask, FilterLayersCurrent()), results,
                       [p](b2Fixture& fixture) { return fixture.TestPoint(p); });
    // The tiny box only picks candidates; TestPoint decides.
    b2AABB box;
    box.lowerBound.Set(p.x - 1e-4f, p.y - 1e-4f);
    box.upperBound.Set(p.x + 1e-4f, p.y + 1e-4f);
    _world->QueryAABB(&query, box);
    SortUnique(results);
}

Collider2D* Physics2DWorld::OverlapPoint(Vector2 point, int layerMask)
{
    OverlapPointAll(point, layerMask, _queryScratch);
    return _queryScratch.empty() ? nullptr : _queryScratch.front();
}

bool Physics2DWorld::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask, RaycastHit2D& hit)
{
    hit = RaycastHit2D();
    const Vector2 unit = direction.Normalized();
    // The default distance is infinite, and infinity times a zero component of the direction would
    // make the end point NaN, hence the cap.
    const float length = std::min(distance, 1e5f);
    // Also catches a NaN distance, which std::min passes through here.
    if (unit == Vector2::Zero() || !(length > 0)) return false;
    ClosestRay ray(LayerTest(layerMask, FilterLayersCurrent()));
    const Vector2 end = origin + unit * length;
    _world->RayCast(&ray, box2d::ToB2(origin), box2d::ToB2(end));
    if (ray.hit == nullptr) return false;
    hit.collider = ray.hit;
    hit.rigidbody = ray.hit->AttachedRigidbody();
    hit.point = box2d::FromB2(ray.hitPoint);
    hit.normal = box2d::FromB2(ray.hitNormal);
    hit.fraction = ray.hitFraction;
    // The fraction is relative to the capped length: a hit at 0.25 of a 20 unit ray is 5 units
    // away, while with an infinite distance a hit 50 units away has fraction 0.0005.
    hit.distance = ray.hitFraction * length;
    return true;
}

}  // namespace engine
