#pragma once
// RigidBody3D: a 3D physics body (Bullet) on its scene object, simulated while the
// component is enabled and its object active. Used for the bones of stick-figure ragdolls
// and the toolkit's 3D helpers.
//
// Colliders on the object and its children (down to the next body) belong to it; its
// centre of mass is at their centre. Angular velocities are in radians per second.
// A kinematic body follows its transform (animated bones): it is moved, not simulated,
// and pushes dynamic bodies it meets. A dynamic body's transform follows the body after
// each step; moving its own transform teleports it, a parent moving does not carry it.
// Every setter may be called at any time.

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics3d/ForceMode.h"
#include "engine/scene/Component.h"

namespace engine {

class Physics3DWorld;
struct Body3D;

class RigidBody3D : public Component {
public:
    // Bodies are made by the TypeRegistry or AddComponent.
    RigidBody3D();
    ~RigidBody3D() override;

    // Component hooks: the authored fields; the body joins the world when enabled and leaves
    // it when disabled.
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // Kinematic: moved by its transform, not simulated.
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    // Values below 0.0001 count as 0.0001.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    // Whether the world's gravity pulls this body.
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // Linear and angular drag: velocities shrink by e^(−drag × step) each step.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    // Rotation about the world x, y or z axis frozen: neither contacts, joints nor torques
    // turn the body about it (an upright character freezes x and z). Setting the angular
    // velocity or the rotation directly still turns it.
    bool IsRotationFrozen(int axis) const { return _freezeRotation[axis]; }
    void SetFreezeRotation(bool x, bool y, bool z);

    // The object's placement as the body has it (teleports when set).
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 WorldCenterOfMass() const;

    // Of the centre of mass, units per second.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    // Radians per second about the world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);

    // See ForceMode. Forces on kinematic or unsimulated bodies are ignored.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // Bullet lets dynamic bodies at rest sleep; forces and new velocities wake them.
    bool IsSleeping() const;
    void WakeUp();
    bool IsSimulated() const { return _record != nullptr; }

private:
    friend class Physics3DWorld;

    bool _isKinematic = false;
    float _mass = 1.0f;
    bool _useGravity = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _freezeRotation[3] = {false, false, false};

    // Kept while the body is not simulated.
    Vector3 _velocity;
    Vector3 _angularVelocity;
    // Accelerations gathered for the next step.
    Vector3 _pendingAngularAcceleration;

    Physics3DWorld* _world = nullptr;
    Body3D* _record = nullptr;
};

}  // namespace engine
