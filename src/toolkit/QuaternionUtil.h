#pragma once
// QuaternionUtil: rotation helpers on quaternions (x, y, z, w), with products in Hamilton
// order (engine::Quaternion's operator*) and the true quaternion inverse. Angular
// velocities are in radians per second; Euler angles in degrees.

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace TeskWorks::Tools::Extensions {

class QuaternionUtil {
public:
    // The rotation that turns `from` into `to` the shorter way: `from` is negated first
    // when its dot product with `to` is negative.
    static engine::Quaternion ShortestRotation(engine::Quaternion to, engine::Quaternion from);
    // Time derivative of `current` under an angular velocity: 0.5 × (ω, 0) × current.
    static engine::Quaternion AngVelToDeriv(engine::Quaternion current, engine::Vector3 angVel);
    // The angular velocity of a derivative: the vector part of 2 × deriv × inverse(current).
    static engine::Vector3 DerivToAngVel(engine::Quaternion current, engine::Quaternion deriv);
    // One explicit Euler step of the rotation, normalised; (0, 0, 0, 0) when the result
    // is not longer than 1e-5.
    static engine::Quaternion IntegrateRotation(engine::Quaternion rotation, engine::Vector3 angularVelocity,
                                                float deltaTime);

    // Critically damped smoothing of the four components towards the target (or its
    // negation, whichever is nearer); `deriv` is the caller's velocity state. The frame
    // time form reads engine::Time::DeltaTime().
    static engine::Quaternion SmoothDamp(engine::Quaternion rot, engine::Quaternion target, engine::Quaternion& deriv,
                                         float time);
    static engine::Quaternion SmoothDamp(engine::Quaternion rot, engine::Quaternion target, engine::Quaternion& deriv,
                                         float time, float deltaTime);

    // Per-axis damped smoothing of the Euler angles, each the short way round.
    static engine::Quaternion SmoothDampQuaternion(engine::Quaternion current, engine::Quaternion target,
                                                   engine::Vector3& currentVelocity, float smoothTime);
    static engine::Quaternion SmoothDampQuaternion(engine::Quaternion current, engine::Quaternion target,
                                                   engine::Vector3& currentVelocity, float smoothTime, float deltaTime);
    static engine::Vector3 SmoothDampEuler(engine::Vector3 current, engine::Vector3 target,
                                           engine::Vector3& currentVelocity, float smoothTime);
    static engine::Vector3 SmoothDampEuler(engine::Vector3 current, engine::Vector3 target,
                                           engine::Vector3& currentVelocity, float smoothTime, float deltaTime);

    // Each component times the scalar.
    static engine::Quaternion Multiply(engine::Quaternion input, float scalar);
};

}  // namespace TeskWorks::Tools::Extensions
