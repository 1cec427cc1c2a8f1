// Physics3DWorld: making and ending the world, its layer filter, ignored pairs and gravity.
// The rest is in Physics3DRegistration.cpp (records of bodies and colliders),
// Physics3DShapes.cpp (compound shapes and mass), Physics3DStep.cpp (the step and
// transform sync), Physics3DJoints.cpp and Physics3DQueries.cpp.

#include "engine/physics3d/Physics3DWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/BulletConvert.h"
#include "engine/physics3d/CharacterJoint3D.h"
#include "engine/physics3d/Collider3D.h"
#include "engine/physics3d/Physics3DLinks.h"
#include "engine/physics3d/RagdollAnchor.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Runtime.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

using bullet::FromBt;
using bullet::Pose;
using bullet::ToBt;

namespace {

// Sorts the two instance ids so that a pair has one key whichever way round it is given: ids 7 and
// 3 yield (3, 7) in both orders.
std::pair<std::uint64_t, std::uint64_t> PairOf(const Collider3D& a, const Collider3D& b)
{
    const std::uint64_t x = a.InstanceId(), y = b.InstanceId();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

}  // namespace

// Decides which pairs of collision objects Bullet looks at: the layer matrix and the
// ignored collider pairs. Objects without a record (ragdoll anchors) touch nothing.
class Physics3DWorld::LayerFilter : public btOverlapFilterCallback {
public:
    // Both arguments are kept by reference, so later edits to the world's matrix and ignored set
    // show here without a new filter; they must outlive it.
    LayerFilter(const LayerMatrix& matrix, const std::set<std::pair<std::uint64_t, std::uint64_t>>& ignored)
        : _matrix(matrix), _ignored(ignored)
    {}

    // Bullet asks this when two bounding boxes begin to overlap and caches the pair only on true.
    // A later change of rules does not revisit cached pairs by itself, which is why the setters
    // below call Refilter.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const auto* ra = static_cast<const Body3D*>(a->getUserPointer());
        const auto* rb = static_cast<const Body3D*>(b->getUserPointer());
        if (ra == nullptr || rb == nullptr || ra == rb) return false;
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
        if (!_matrix.Collides(ra->layer, rb->layer)) return false;
        if (_ignored.empty()) return true;
        // One ignored collider pair rules out the two whole records: with 3 colliders against 2, a
        // single match among the 6 combinations ends all contact between the bodies.
        for (const Collider3D* ca : ra->colliders) {
            for (const Collider3D* cb : rb->colliders) {
                if (_ignored.count(PairOf(*ca, *cb)) != 0) return false;
            }
        }
        return true;
    }

private:
    const LayerMatrix& _matrix;
    const std::set<std::pair<std::uint64_t, std::uint64_t>>& _ignored;
};

Physics3DWorld::Physics3DWorld(Runtime& runtime, const Physics3DWorldSettings& settings)
    : _runtime(runtime), _collisions(settings.collisions)
{
    _configuration = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _configuration.get());
    _filter = std::make_unique<LayerFilter>(_collisions, _ignored);
    // A filter callback replaces Bullet's own group and mask test, so LayerFilter alone decides
    // which pairs are kept.
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _world->setForceUpdateAllAabbs(false);  // static colliders update their boxes when they move
    _world->setGravity(ToBt(settings.gravity));
    _world->getSolverInfo().m_numIterations = settings.solverIterations;
}

// Takes constraints out before the records' bodies they hold, and clears the back pointers in
// joints, anchors, bodies and colliders, so a component that outlives the world reads as not
// simulated instead of keeping a dangling pointer.
Physics3DWorld::~Physics3DWorld()
{
    for (auto& link : _joints) {
        if (link->constraint) _world->removeConstraint(link->constraint.get());
        link->joint->_world = nullptr;
    }
    for (auto& link : _anchors) {
        if (link->constraint) _world->removeConstraint(link->constraint.get());
        if (link->body) _world->removeRigidBody(link->body.get());
        link->anchor->_world = nullptr;
    }
    for (auto& record : _records) {
        RemoveFromWorld(*record);
        if (record->body != nullptr) {
            record->body->_record = nullptr;
            record->body->_world = nullptr;
        }
        for (Collider3D* collider : record->colliders) {
            collider->_record = nullptr;
            collider->_world = nullptr;
        }
    }
    // Links go first because their constraints refer to rigid bodies owned by the records.
    _joints.clear();
    _anchors.clear();
    _records.clear();
    // Ended by hand while the dispatcher, broadphase, solver and configuration it points to still
    // exist.
    _world.reset();
}

void Physics3DWorld::ApplySettings(const PhysicsSettings& settings)
{
    SetGravity(settings.Gravity3D());
    SetCollisions(settings.Collisions3D());
}

// Overwrites the matrix in place, where LayerFilter reads it, and only then refilters, so each
// record is judged by the new rules. An equal matrix returns early and spares that work.
void Physics3DWorld::SetCollisions(const LayerMatrix& matrix)
{
    if (matrix == _collisions) return;
    _collisions = matrix;
    for (auto& record : _records) Refilter(*record);
}

// Edits a copy because SetCollisions compares against the current matrix: a direct change to
// _collisions would look equal there and skip the refilter.
void Physics3DWorld::SetLayerCollision(int layerA, int layerB, bool collide)
{
    LayerMatrix matrix = _collisions;
    matrix.Set(layerA, layerB, collide);
    SetCollisions(matrix);
}

void Physics3DWorld::IgnoreCollision(Collider3D& a, Collider3D& b, bool ignore)
{
    if (&a == &b) return;
    const auto key = PairOf(a, b);
    if ((_ignored.count(key) != 0) == ignore) return;
    if (ignore) {
        _ignored.insert(key);
    } else {
        _ignored.erase(key);
    }
    // A collider out of the world has no record; its pair stays listed and counts once it joins.
    // Two colliders on one body share a record, which is refiltered once.
    if (a._record != nullptr) Refilter(*a._record);
    if (b._record != nullptr && b._record != a._record) Refilter(*b._record);
}

bool Physics3DWorld::IsIgnoringCollision(const Collider3D& a, const Collider3D& b) const
{
    return _ignored.count(PairOf(a, b)) != 0;
}

Vector3 Physics3DWorld::Gravity() const
{
    return FromBt(_world->getGravity());
}

void Physics3DWorld::SetGravity(Vector3 gravity)
{
    _world->setGravity(ToBt(gravity));
}

void Physics3DWorld::OnComponentDestroyed(Component& component)
{
    switch (_kinds.Of(component)) {
    case 1: {
        auto& collider = static_cast<Collider3D&>(component);
        RemoveCollider(collider);
        const std::uint64_t id = collider.InstanceId();
        // The id may sit in either half, as PairOf sorts by value. Dropping its pairs also lets
        // LayerFilter return early again once the set is empty.
        std::erase_if(_ignored, [id](const auto& pair) { return pair.first == id || pair.second == id; });
        break;
    }
    case 2:
        RemoveBody(static_cast<RigidBody3D&>(component));
        break;
    case 3:
        RemoveJoint(static_cast<CharacterJoint3D&>(component));
        break;
    case 4:
        RemoveAnchor(static_cast<RagdollAnchor&>(component));
        break;
    default:
        break;
    }
}

}  // namespace engine
