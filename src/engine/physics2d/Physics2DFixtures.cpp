// Physics2DWorld: the fixtures of colliders, built from their shapes, and their materials.

#include "engine/core/Log.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/physics2d/ShapeSink2D.h"
#include "engine/scene/ContentProblems.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Turns a collider's shapes (object space) into fixtures on its Box2D body (body space).
class Physics2DWorld::FixtureBuilder : public ShapeSink2D {
public:
    // With no body, only checks: each shape that would be left out is added to `problems`.
    FixtureBuilder(Collider2D& collider, b2Body* body, std::vector<std::string>* problems = nullptr)
        : _collider(collider),
          _body(body),
          _problems(problems),
          _transform(collider.GetTransform()),
          _bodyFrame(body != nullptr ? body->GetTransform() : b2Transform(b2Vec2(0, 0), b2Rot(0)))
    {
        const Vector3 scale = _transform.LossyScale();
        _radiusScale = std::max(std::abs(scale.x), std::abs(scale.y));
        // The collider's transform and its body's transform show the same pose: the
        // simulated one, or the one an interpolated body is drawn at between two steps (or
        // where code has just moved it). The collider's place within its body is read
        // between the two transforms, never against the simulated pose.
        if (const RigidBody2D* owner = body != nullptr ? collider._attachedBody : nullptr) {
            const Transform& t = owner->GetTransform();
            const Vector3 p = t.Position();
            _bodyFrame.Set(b2Vec2(p.x, p.y), box2d::AngleOf(t));
        }
    }

    void Circle(Vector2 center, float radius) override
    {
        const float r = radius * _radiusScale;
        // Written as a negated comparison so that a NaN radius is rejected too.
        if (!(r > 1e-4f)) return Reject("a circle radius must be above zero");
        b2CircleShape shape;
        shape.m_p = ToBody(center);
        shape.m_radius = r;
        Add(shape, true);
    }

    // Moves the points to body space, drops near-duplicates and checks what is left before Box2D
    // sees it, since b2PolygonShape::Set can't build a hull from fewer than three distinct points
    // or from points on one line. Set computes the hull itself, so either winding will do.
    void ConvexPolygon(const Vector2* points, int count) override
    {
        if (count < 3 || count > b2_maxPolygonVertices) return Reject("a convex piece needs 3 to 8 points");
        b2Vec2 vertices[b2_maxPolygonVertices];
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const b2Vec2 v = ToBody(points[i]);
            bool distinct = true;
            // Measured after scaling, against every point kept so far and not just the previous
            // one, so a closing point that repeats the first is dropped as well.
            for (int j = 0; j < kept && distinct; ++j) distinct = b2DistanceSquared(v, vertices[j]) > 0.006f * 0.006f;
            if (distinct) vertices[kept++] = v;
        }
        float area = 0;
        // The shoelace sum is twice the signed area, hence the 0.5 below; its sign depends on the
        // winding, which a mirrored scale flips, hence the abs. Points (0,0), (1,0), (2,0) sum to
        // 0 and are rejected.
        for (int i = 0; i < kept; ++i) area += b2Cross(vertices[i], vertices[(i + 1) % kept]);
        if (kept < 3 || std::abs(area) * 0.5f < 1e-5f)
            return Reject("a shape is too small (below 0.006 units) or has no area");
        b2PolygonShape shape;
        shape.Set(vertices, kept);
        Add(shape, true);
    }

    void Segment(Vector2 a, Vector2 b) override
    {
        const b2Vec2 v1 = ToBody(a), v2 = ToBody(b);
        if (b2DistanceSquared(v1, v2) <= b2_linearSlop * b2_linearSlop) return Reject("an edge segment is too short");
        b2EdgeShape shape;
        shape.SetTwoSided(v1, v2);
        // Not solid: a segment encloses no area, so it gets zero density.
        Add(shape, false);
    }

private:
    b2Vec2 ToBody(Vector2 local) const
    {
        const Vector3 world = _transform.LocalToWorld(Vector3(local.x, local.y, 0.0f));
        return b2MulT(_bodyFrame, b2Vec2(world.x, world.y));
    }

    void Add(const b2Shape& shape, bool solid)
    {
        if (_body == nullptr) return;
        b2FixtureDef def;
        def.shape = &shape;
        def.friction = _collider.Friction();
        def.restitution = _collider.Bounciness();
        def.isSensor = _collider.IsTrigger();
        // The contact filter and the queries read the collider's layer from here.
        def.filter.categoryBits = static_cast<std::uint16_t>(_collider._layer);
        // Triggers and edges add no mass; the density only shapes the inertia (the mass is set directly).
        def.density = solid && !_collider.IsTrigger() ? 1.0f : 0.0f;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&_collider);
        _collider._fixtures.push_back(_body->CreateFixture(&def));
    }

    void Reject(const char* why)
    {
        const std::string problem = fmt::format("{} on '{}': {}; that part of the collider is left out",
                                                _collider.TypeName(), _collider.Owner().Path(), why);
        if (_problems != nullptr) {
            _problems->push_back(problem);
        } else {
            ContentProblems::Report(problem);
        }
    }

    Collider2D& _collider;
    b2Body* _body;
    std::vector<std::string>* _problems;
    const Transform& _transform;
    b2Transform _bodyFrame;
    float _radiusScale = 1.0f;
};

void Physics2DWorld::BuildFixtures(Collider2D& collider)
{
    FixtureBuilder builder(collider, collider._box2dBody);
    collider.BuildShapes(builder);
}

std::vector<std::string> Physics2DWorld::ShapeProblems(Collider2D& collider)
{
    std::vector<std::string> problems;
    FixtureBuilder builder(collider, nullptr, &problems);
    collider.BuildShapes(builder);
    return problems;
}

void Physics2DWorld::SetFilterLayer(Collider2D& collider, int layer)
{
    // Must come before `_layer` changes, since the old value names the list that holds the
    // collider. The lists and the fixtures' filter data change together because OverlapCircleAll
    // may use either to find a layer's colliders.
    std::erase(_layerColliders[static_cast<std::size_t>(collider._layer)], &collider);
    collider._layer = layer;
    _layerColliders[static_cast<std::size_t>(layer)].push_back(&collider);
    for (b2Fixture* fixture : collider._fixtures) {
        b2Filter filter = fixture->GetFilterData();
        // Holds the layer number itself, not a bit for it: layer 5 is stored as 5, not 32.
        // LayerTest reads it the same way.
        filter.categoryBits = static_cast<std::uint16_t>(layer);
        fixture->SetFilterData(filter);  // re-filters its contacts at the next step
    }
}

bool Physics2DWorld::FilterLayersCurrent() const
{
    return _filterLayersAt == _runtime.Changes().layers;
}

void Physics2DWorld::DestroyFixtures(Collider2D& collider)
{
    // Box2D ends the fixtures' touching contacts through the tracker's EndContact.
    for (b2Fixture* fixture : collider._fixtures) collider._box2dBody->DestroyFixture(fixture);
    // The pointers dangle once Box2D has destroyed the fixtures.
    collider._fixtures.clear();
}

void Physics2DWorld::RebuildCollider(Collider2D& collider)
{
    // A collider outside this world, or without a body, has no fixtures to replace.
    if (collider._world != this || collider._box2dBody == nullptr) return;
    DestroyFixtures(collider);
    BuildFixtures(collider);
    // Box2D reworks a body's mass from its fixtures' densities as they come and go, so the body's
    // own mass has to be put back after the swap.
    if (collider._attachedBody != nullptr) collider._attachedBody->ApplyMassToBody();
    RecordColliderSync(collider);
}

void Physics2DWorld::ApplyMaterial(Collider2D& collider)
{
    const float friction = collider.Friction();
    const float bounciness = collider.Bounciness();
    for (b2Fixture* fixture : collider._fixtures) {
        fixture->SetFriction(friction);
        fixture->SetRestitution(bounciness);
    }
    if (collider._box2dBody == nullptr) return;
    // A contact mixes friction and restitution from its two fixtures when it is created and keeps
    // the result, so touching contacts would go on with the old material unless reset. The body
    // may carry other colliders too, hence the check on both fixtures.
    for (b2ContactEdge* edge = collider._box2dBody->GetContactList(); edge != nullptr; edge = edge->next) {
        b2Contact* c = edge->contact;
        if (c->GetFixtureA()->GetUserData().pointer == reinterpret_cast<uintptr_t>(&collider) ||
            c->GetFixtureB()->GetUserData().pointer == reinterpret_cast<uintptr_t>(&collider)) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

}  // namespace engine
