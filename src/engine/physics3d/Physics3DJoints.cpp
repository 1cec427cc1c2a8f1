// Physics3DWorld: character joints and ragdoll anchors.

#include "engine/physics3d/Body3D.h"
#include "engine/physics3d/BulletConvert.h"
#include "engine/physics3d/CharacterJoint3D.h"
#include "engine/physics3d/Physics3DLinks.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/RagdollAnchor.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

using bullet::FromBt;
using bullet::Pose;

namespace {

// The joint's frame in the world: at `anchor`, its x axis (Bullet's twist axis) along `axis`.
btTransform JointFrame(const Transform& t, Vector3 anchor, Vector3 axis)
{
    // A zero axis has no direction to turn to, so the twist falls back to the object's x axis.
    const Vector3 twist = axis.Normalized() == Vector3::Zero() ? Vector3::Right() : axis.Normalized();
    return Pose(t.LocalToWorld(anchor), t.Rotation() * Quaternion::FromToRotation(Vector3::Right(), twist));
}

// Body b is the one being held; a is what holds it. ProjectJoints relies on this order when it
// reads the A and B frames.
std::unique_ptr<btConeTwistConstraint> ConeTwist(btRigidBody* a, btRigidBody& b, const btTransform& jointWorld,
                                                 float swing1, float swing2, float twist)
{
    // Without a second body the joint holds on to Bullet's fixed body, placed at the origin.
    btRigidBody& first = a != nullptr ? *a : btTypedConstraint::getFixedBody();
    // Both local frames come from the same world frame, so the joint starts without error and the
    // current poses become its rest pose.
    auto joint = std::make_unique<btConeTwistConstraint>(first, b, first.getWorldTransform().inverse() * jointWorld,
                                                         b.getWorldTransform().inverse() * jointWorld);
    // Clamped here too, because authored values reach the fields through Reflect without passing
    // SetLimits. 30 degrees becomes about 0.524 radians.
    auto radians = [](float degrees) { return std::clamp(degrees, 0.0f, 175.0f) * Math::Deg2Rad; };
    joint->setLimit(radians(swing1), radians(swing2), radians(twist));
    return joint;
}

}  // namespace

// ---- character joints ---------------------------------------------------------------------

void Physics3DWorld::AddJoint(CharacterJoint3D& joint)
{
    // A set _world marks the joint as registered, so adding it twice leaves a single link.
    if (joint._world != nullptr) return;
    joint._world = this;
    auto link = std::make_unique<JointLink>();
    link->joint = &joint;
    _joints.push_back(std::move(link));
    // The bodies may have no record yet, so the constraint is left to MakePendingJoints.
    _jointsPending = true;
}

void Physics3DWorld::RemoveJoint(CharacterJoint3D& joint)
{
    if (joint._world != this) return;
    for (auto it = _joints.begin(); it != _joints.end(); ++it) {
        if ((*it)->joint != &joint) continue;
        // Bullet keeps a plain pointer to the constraint, so it must leave the Bullet world before
        // erasing the link destroys it.
        if ((*it)->constraint) _world->removeConstraint((*it)->constraint.get());
        _joints.erase(it);
        break;
    }
    joint._world = nullptr;
}

bool Physics3DWorld::IsJoined(const CharacterJoint3D& joint) const
{
    for (const auto& link : _joints) {
        if (link->joint == &joint) return link->constraint != nullptr;
    }
    return false;
}

void Physics3DWorld::MakePendingJoints()
{
    // Returns at once unless a joint waits for its constraint or the order has to be sorted again.
    if (!_jointsPending && !_jointOrderDirty) return;
    bool stillPending = false;
    for (auto& link : _joints) {
        if (link->constraint) continue;
        CharacterJoint3D& joint = *link->joint;
        RigidBody3D* own = joint.Owner().GetComponent<RigidBody3D>();
        RigidBody3D* connected = joint._connectedBody.Get();
        // The joint waits while either body has no record, or while it names its own body as the
        // connected one. It stays pending and is tried again at the next call.
        if (own == nullptr || own->_record == nullptr || connected == own ||
            (connected != nullptr && connected->_record == nullptr)) {
            stillPending = true;
            continue;
        }
        // The joint frames are computed from Bullet's poses, and a parked record's pose may be out
        // of date.
        Freshen(*own->_record);
        if (connected != nullptr) Freshen(*connected->_record);
        btRigidBody* other = connected != nullptr ? connected->_record->object.get() : nullptr;
        link->constraint =
            ConeTwist(other, *own->_record->object, JointFrame(joint.GetTransform(), joint._anchor, joint._twistAxis),
                      joint._swingLimit1, joint._swingLimit2, joint._twistLimit);
        // Bullet's second argument switches collisions between the joined bodies off, hence the
        // negation.
        _world->addConstraint(link->constraint.get(), !joint._enableCollision);
        link->own = own->_record;
        link->connected = connected != nullptr ? connected->_record : nullptr;
        _jointOrderDirty = true;
    }
    _jointsPending = stillPending;
    if (_jointOrderDirty) {
        // Projection goes from the root of each chain outwards.
        std::stable_sort(_joints.begin(), _joints.end(), [](const auto& a, const auto& b) {
            // Links without a constraint count as depth 0. The stable sort keeps links of equal
            // depth in the order they were added.
            return (a->own != nullptr ? a->own->depth : 0) < (b->own != nullptr ? b->own->depth : 0);
        });
        _jointOrderDirty = false;
    }
}

namespace {

// Moves a dynamic body by `offset` (it keeps its velocity).
void Shift(btRigidBody& body, const btVector3& offset)
{
    btTransform pose = body.getWorldTransform();
    pose.setOrigin(pose.getOrigin() + offset);
    body.setWorldTransform(pose);
    // The interpolation pose moves along, so that Bullet does not see the shift as a gap between
    // its two poses.
    body.setInterpolationWorldTransform(pose);
}

// Joint drift up to this distance is left to the solver. The comparisons use squares: a drift of
// 0.02 gives 0.0004, above 0.0001, and is corrected.
constexpr float kProjectionDistance = 0.01f;

}  // namespace

int Physics3DWorld::DynamicBodyCount() const
{
    int count = 0;
    for (const int n : _dynamicPerLayer) count += n;
    return count;
}

// Closes gaps the solver left by moving the held body, without turning it. Anchors come first,
// then joints by rising depth, so a joint further out reads the pose its holder was just shifted
// to.
void Physics3DWorld::ProjectJoints()
{
    if (DynamicBodyCount() == 0) return;  // only joints of dynamic bodies are pulled together
    for (const auto& link : _anchors) {
        // Kinematic bodies are skipped, since a joint must not push them off the pose they are
        // given.
        if (!link->constraint || link->hips->body == nullptr || link->hips->body->_isKinematic) continue;
        const auto& joint = static_cast<const btConeTwistConstraint&>(*link->constraint);
        btRigidBody& hips = *link->hips->object;
        // The held point is rebuilt from the anchor's target and the joint frame stored when the
        // constraint was made.
        const btVector3 held = (link->lastTarget * link->jointInAnchor).getOrigin();
        const btVector3 drift = held - (hips.getWorldTransform() * joint.getBFrame()).getOrigin();
        if (drift.length2() > kProjectionDistance * kProjectionDistance) Shift(hips, drift);
    }
    for (const auto& link : _joints) {
        if (!link->constraint || link->own->body == nullptr || link->own->body->_isKinematic) continue;
        if (link->connected != nullptr) Freshen(*link->connected);
        const auto& joint = static_cast<const btConeTwistConstraint&>(*link->constraint);
        btRigidBody& own = *link->own->object;
        // Body A is the connected body, or Bullet's fixed body for a joint held to the world, so
        // both cases share this formula.
        const btVector3 held = (joint.getRigidBodyA().getWorldTransform() * joint.getAFrame()).getOrigin();
        const btVector3 drift = held - (own.getWorldTransform() * joint.getBFrame()).getOrigin();
        if (drift.length2() > kProjectionDistance * kProjectionDistance) Shift(own, drift);
    }
}

// Drops the constraints that touch this record but keeps their links. It must run while the
// record's Bullet body still exists, because constraints and links refer to it by plain pointers.
void Physics3DWorld::BreakJointsOf(const Body3D& record)
{
    for (auto& link : _joints) {
        if (!link->constraint || (link->own != &record && link->connected != &record)) continue;
        _world->removeConstraint(link->constraint.get());
        link->constraint.reset();
        link->own = link->connected = nullptr;
        // Character joints are remade through the pending flag; anchors need none, because
        // MoveAnchors makes a constraint whenever one is absent.
        _jointsPending = true;
    }
    for (auto& link : _anchors) {
        if (!link->constraint || link->hips != &record) continue;
        _world->removeConstraint(link->constraint.get());
        link->constraint.reset();
        link->hips = nullptr;
    }
}

// ---- ragdoll anchors --------------------------------------------------------------------------

void Physics3DWorld::AddAnchor(RagdollAnchor& anchor)
{
    if (anchor._world != nullptr) return;
    anchor._world = this;
    auto link = std::make_unique<AnchorLink>();
    link->anchor = &anchor;
    _anchors.push_back(std::move(link));
}

void Physics3DWorld::RemoveAnchor(RagdollAnchor& anchor)
{
    if (anchor._world != this) return;
    for (auto it = _anchors.begin(); it != _anchors.end(); ++it) {
        if ((*it)->anchor != &anchor) continue;
        // The constraint refers to the anchor body, so it is taken out before the body, and both
        // before the link that owns them is erased.
        if ((*it)->constraint) _world->removeConstraint((*it)->constraint.get());
        if ((*it)->body) _world->removeRigidBody((*it)->body.get());
        _anchors.erase(it);
        break;
    }
    anchor._world = nullptr;
}

bool Physics3DWorld::IsJoined(const RagdollAnchor& anchor) const
{
    for (const auto& link : _anchors) {
        if (link->anchor == &anchor) return link->constraint != nullptr;
    }
    return false;
}

// Gives the point the anchor holds in world space, or the anchor object's own position while no
// joint exists.
Vector3 Physics3DWorld::AnchorPointOf(const RagdollAnchor& anchor) const
{
    for (const auto& link : _anchors) {
        if (link->anchor == &anchor && link->constraint)
            return FromBt((link->lastTarget * link->jointInAnchor).getOrigin());
    }
    return anchor.GetTransform().Position();
}

// Picks the pose to follow: the 2D body if there is one, else the parent object, else the world
// origin. A 2D body supplies x, y and the turn about z; depth comes from its transform.
btTransform Physics3DWorld::AnchorTarget(const AnchorLink& link) const
{
    if (const RigidBody2D* body = link.followed.Get()) {
        const Vector2 p = body->Position();
        return Pose(Vector3(p.x, p.y, body->GetTransform().Position().z), Quaternion::Euler(0, 0, body->Rotation()));
    }
    if (const SceneObject* parent = link.anchor->Owner().Parent()) {
        return Pose(parent->GetTransform().Position(), parent->GetTransform().Rotation());
    }
    return btTransform::getIdentity();
}

void Physics3DWorld::MoveAnchors()
{
    for (auto& link : _anchors) {
        RagdollAnchor& anchor = *link->anchor;
        const btTransform target = AnchorTarget(*link);
        if (!link->body) {
            link->followed = Ref<RigidBody2D>(anchor.FollowedBody());
            link->shape = std::make_unique<btSphereShape>(0.05f);
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, link->shape.get());
            link->body = std::make_unique<btRigidBody>(info);
            link->body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // The anchor touches nothing, so its box in the broadphase never matters: out of
            // the simulation Bullet stops re-boxing it every step, yet it still takes its
            // velocity from its poses (a kinematic body that is not sleeping) for the joint.
            link->body->forceActivationState(DISABLE_SIMULATION);
            link->body->setUserPointer(nullptr);  // touches nothing (see LayerFilter)
            link->lastTarget = AnchorTarget(*link);
            _world->addRigidBody(link->body.get(), 0, 0);
        }
        // The 2D body has already stepped to `target`. Bullet takes a kinematic body's pose as
        // where it starts the step and its velocity from its last two poses; so the anchor
        // starts at the last target, with the velocity that takes it to this one.
        const btTransform& from = link->lastTarget;
        btTransform before;
        // Mirrors the coming move backwards: from x = 1 to a target of 1.2, the earlier pose is
        // 0.8, so Bullet derives a velocity of 0.2 per step.
        before.setOrigin(from.getOrigin() - (target.getOrigin() - from.getOrigin()));
        // The same for the turn: from 10 degrees to 30 about one axis, the earlier rotation is
        // -10.
        before.setRotation((target.getRotation() * from.getRotation().inverse()).inverse() * from.getRotation());
        // The absolute value is needed because q and -q are the same rotation. The distance
        // threshold is squared and amounts to 1e-6 units.
        const bool moved = (target.getOrigin() - from.getOrigin()).length2() > 1e-12f ||
                           std::abs(target.getRotation().dot(from.getRotation())) < 1.0f - 1e-7f;
        link->body->setInterpolationWorldTransform(before);
        link->body->setWorldTransform(from);
        link->lastTarget = target;
        if (!link->constraint) {
            RigidBody3D* hips = anchor.Owner().GetComponent<RigidBody3D>();
            // Without a simulated body on the anchor's object there is nothing to hold yet; the
            // next call tries again.
            if (hips == nullptr || hips->_record == nullptr) continue;
            Freshen(*hips->_record);
            // Made at the anchor's target of this step: the hips start at rest there.
            const btTransform joint = JointFrame(anchor.GetTransform(), Vector3::Zero(), Vector3::Up());
            // Stored relative to the target, so that a later target times this frame gives the
            // joint's place in the world.
            link->jointInAnchor = target.inverse() * joint;
            // ConeTwist reads the body's current pose to compute its local frame, so the anchor
            // must stand at the target while the joint is made.
            link->body->setWorldTransform(target);
            link->constraint = ConeTwist(link->body.get(), *hips->_record->object, joint, anchor._swingLimit,
                                         anchor._swingLimit, anchor._twistLimit);
            link->body->setWorldTransform(from);
            _world->addConstraint(link->constraint.get(), true);
            link->hips = hips->_record;
        } else if (moved) {
            // A sleeping body would not follow the anchor, so a move wakes it. While the anchor
            // rests, the hips may fall asleep.
            link->hips->object->activate(true);
        }
    }
}

}  // namespace engine
