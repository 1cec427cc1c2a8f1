#pragma once
// RigidBody2D: a 2D physics body on its scene object, simulated by the Physics2DWorld
// (Box2D) while the component is enabled and its object active.
//
// Colliders on the object and on its children (down to the next body) belong to it.
// Angles are in degrees, angular velocities in degrees per second. The body follows
// its transform when code moves it (a teleport, velocity kept); after each physics step
// the transform follows the body (x, y and the rotation about z; the object's z stays).
// A dynamic body is not carried along when only a parent object moves.
//
// Every setter may be called at any time, also from contact callbacks and while the
// body is not simulated (the values then apply when it is).

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

#include <optional>
#include <vector>

class b2Body;

namespace engine {

struct Body2D;
class Collider2D;
class Physics2DWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class RigidbodyInterpolation2D { None, Interpolate };
enum class ForceMode2D { Force, Impulse };

// A MovePosition / MoveRotation waiting for the next physics step.
struct PendingMove2D {
    std::optional<Vector2> position;
    std::optional<float> degrees;
    bool IsEmpty() const { return !position && !degrees; }
};

class RigidBody2D : public Component {
public:
    // Bodies are made by the TypeRegistry or AddComponent.
    RigidBody2D();
    ~RigidBody2D() override;

    // Component hooks: the authored fields; the body joins the world when enabled and leaves
    // it when disabled (its colliders then move to the next body up, or become static).
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // Dynamic bodies move under forces and contacts; kinematic ones only by velocity and
    // MovePosition; static ones never.
    RigidbodyType2D BodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }
    // true: kinematic; false: dynamic.
    void SetKinematic(bool kinematic)
    {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    // The mass, set directly (not from the colliders' areas); the rotational inertia
    // follows the colliders' shapes scaled to this mass. Values below 0.0001 count as 0.0001.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    // Multiplies the world's gravity for this body.
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    // Linear and angular drag (damping per second).
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    // Interpolated bodies are drawn between their last two physics steps.
    RigidbodyInterpolation2D Interpolation() const { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation2D interpolation);
    // A frozen body does not turn.
    bool IsRotationFrozen() const { return _freezeRotation; }
    void SetFreezeRotation(bool frozen);
    // Continuous collision against other dynamic bodies (for fast bodies).
    bool IsContinuous() const { return _continuous; }
    void SetContinuous(bool continuous);

    // The body's placement (exact physics state, not the drawn one). Setting it teleports.
    Vector2 Position() const;
    void SetPosition(Vector2 position);
    float Rotation() const;
    void SetRotation(float degrees);
    Vector2 WorldCenterOfMass() const;

    // Units per second.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise positive.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // Force: applied over the next step (velocity changes by force / mass × step).
    // Impulse: velocity changes by impulse / mass at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
    // Torque in mass × length² per second² (Impulse: the angular velocity changes by
    // torque / inertia radians per second).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Moves the body to `position` / `degrees` during the next physics step (through
    // velocity, so it pushes what is in the way); meant for kinematic bodies.
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    // Box2D lets bodies at rest sleep (no stays are reported for them); any change wakes them.
    bool IsAwake() const;
    void WakeUp();
    void Sleep();
    // Simulated now (enabled, active, in the world).
    bool IsSimulated() const { return _record != nullptr; }

    // The colliders attached to this body, in attachment order (none while not simulated).
    const std::vector<Collider2D*>& AttachedColliders() const;

private:
    // The world sets _world and _record when the body enters it and clears them when it leaves.
    friend class Physics2DWorld;

    b2Body* Box2DBody() const;
    void ApplyMassToBody();

    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    float _mass = 1.0f;
    float _gravityScale = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    RigidbodyInterpolation2D _interpolation = RigidbodyInterpolation2D::None;
    bool _freezeRotation = false;
    bool _continuous = false;

    // Values kept while the body is not simulated (taken up when it is).
    Vector2 _velocity;
    float _angularVelocity = 0;
    PendingMove2D _moveWhileOut;

    // The world's record of the body while it is simulated.
    Physics2DWorld* _world = nullptr;
    Body2D* _record = nullptr;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::RigidbodyType2D, {"Dynamic", engine::RigidbodyType2D::Dynamic},
                  {"Kinematic", engine::RigidbodyType2D::Kinematic}, {"Static", engine::RigidbodyType2D::Static});
ENGINE_ENUM_NAMES(engine::RigidbodyInterpolation2D, {"None", engine::RigidbodyInterpolation2D::None},
                  {"Interpolate", engine::RigidbodyInterpolation2D::Interpolate});
ENGINE_ENUM_NAMES(engine::ForceMode2D, {"Force", engine::ForceMode2D::Force},
                  {"Impulse", engine::ForceMode2D::Impulse});
