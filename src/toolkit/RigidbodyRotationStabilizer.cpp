/*
 * Each physics step builds the upright rotation that keeps the body's current heading, measures
 * the shortest turn to it, and applies a spring torque along that turn less a damping torque.
 */
#include "toolkit/RigidbodyRotationStabilizer.h"

#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"
#include "toolkit/QuaternionUtil.h"

#include <cmath>
#include <limits>

void RigidbodyRotationStabilizer::Reflect(engine::Fields& f)
{
    f("_springStrength", _springStrength)("_springDamper", _springDamper)("_freeAxes", _freeAxes);
}

void RigidbodyRotationStabilizer::OnCreate()
{
    _rigidBody = engine::Ref<engine::RigidBody3D>(GetComponent<engine::RigidBody3D>());
}

void RigidbodyRotationStabilizer::OnPhysicsStep()
{
    engine::RigidBody3D* body = _rigidBody.Get();
    constexpr float tiny = std::numeric_limits<float>::min();
    // A zero free axis has no upright to pull towards.
    if (body == nullptr || _freeAxes.SqrMagnitude() < tiny) {
        return;
    }
    const engine::Quaternion current = body->Rotation();
    const engine::Vector3 forward = current * engine::Vector3::Forward();
    // Dividing by the squared length lets the axis have any length: with axis (0, 2, 0) and
    // forward (0, 0.6, 0.8) the projection is (0, 0.6, 0), leaving heading (0, 0, 0.8).
    const engine::Vector3 projected = _freeAxes * (engine::Vector3::Dot(forward, _freeAxes) / _freeAxes.SqrMagnitude());
    const engine::Vector3 heading = forward - projected;
    // Forward lies along the free axis, so there is no heading to keep; this step adds neither
    // spring nor damping.
    if (heading.SqrMagnitude() <= tiny) {
        return;
    }
    const engine::Quaternion target = engine::Quaternion::LookRotation(heading, _freeAxes);
    const engine::Quaternion delta = TeskWorks::Tools::Extensions::QuaternionUtil::ShortestRotation(target, current);
    float degrees = 0;
    engine::Vector3 axis;
    delta.ToAngleAxis(degrees, axis);
    // Takes the short way: 350 degrees becomes −10 about the same axis.
    if (degrees > 180.0f) {
        degrees -= 360.0f;
    }
    const float axisLength = axis.Magnitude();
    // Without a usable axis the spring term is zero, while the damping still acts.
    axis = axisLength > 1e-5f ? axis / axisLength : engine::Vector3::Zero();
    const float theta = degrees * engine::Math::Deg2Rad;
    body->AddTorque(axis * (theta * _springStrength) - body->AngularVelocity() * _springDamper,
                    engine::ForceMode::Acceleration);
}
