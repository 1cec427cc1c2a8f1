#pragma once
// Physics3DWorld: the runtime's 3D physics (Bullet), a RuntimeSystem the runtime makes
// from its Physics3DWorldSettings (Runtime::GetSystem<Physics3DWorld>(); bodies,
// colliders and joints register themselves).
// It steps with the 2D world, after it, at the same step.
//
// Each physics step (PhysicsStep):
//   1. joints whose bodies are all simulated are made; layer changes re-filter bodies;
//      kinematic bodies and static colliders follow their transforms, dynamic bodies moved
//      by code are teleported; ragdoll anchors follow their 2D bodies;
//   2. Bullet steps (gravity (0, -9.81, 0) unless the settings say otherwise);
//   3. joints that drifted apart under violent moves are pulled together (anchors first,
//      then joints from the hips outwards), so a ragdoll never comes apart;
//   4. transforms of dynamic bodies follow them (parents before children).
//
// The layer matrix comes with the settings (from content/physics.json's collisions3D, else
// collisions2D, when the runtime reads its content).

#include "engine/core/Quaternion.h"
#include "engine/core/Ray.h"
#include "engine/core/Vector3.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics3d/Physics3DWorldSettings.h"
#include "engine/scene/ComponentKinds.h"
#include "engine/scene/RuntimeSystem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btTransform;
class btTypedConstraint;

namespace engine {

class CharacterJoint3D;
class Collider3D;
class PhysicsSettings;
class RagdollAnchor;
class RigidBody3D;
class Runtime;
struct Body3D;
struct RaycastHit3D;

class Physics3DWorld : public RuntimeSystem {
public:
    // A world of `runtime` with these gravity, layer matrix and solver iterations.
    Physics3DWorld(Runtime& runtime, const Physics3DWorldSettings& settings);
    ~Physics3DWorld() override;

    // RuntimeSystem stages: the step (see above) and forgetting destroyed components.
    void PhysicsStep(float step) override;
    void OnComponentDestroyed(Component& component) override;

    // ---- layers, pairs, gravity ------------------------------------------------------------
    // Which layers touch which (from the settings at first).
    const LayerMatrix& Collisions() const { return _collisions; }
    // Replace the matrix or one pair of it; bodies are filtered anew at once.
    void SetCollisions(const LayerMatrix& matrix);
    void SetLayerCollision(int layerA, int layerB, bool collide);
    // Takes the 3D matrix and gravity of these settings.
    void ApplySettings(const PhysicsSettings& settings);
    // Stops (or allows again) collisions between the bodies of two colliders.
    void IgnoreCollision(Collider3D& a, Collider3D& b, bool ignore);
    bool IsIgnoringCollision(const Collider3D& a, const Collider3D& b) const;
    // The world's gravity.
    Vector3 Gravity() const;
    void SetGravity(Vector3 gravity);

    // The nearest collider on the masked layers hit by the ray within maxDistance.
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit3D* hit);

    // ---- registration (called by the components) ------------------------------------------
    // Enter or leave the world (each once; repeated calls do nothing).
    void AddBody(RigidBody3D& body);
    void RemoveBody(RigidBody3D& body);
    // Re-applies a body's kinematic flag, mass, gravity and drag.
    void UpdateBody(RigidBody3D& body);
    // Teleports a simulated body's object to this placement (transform included).
    void TeleportBody(RigidBody3D& body, Vector3 position, Quaternion rotation);
    // Enter or leave the world; MarkShapeDirty has the shape rebuilt before the next step.
    void AddCollider(Collider3D& collider);
    void RemoveCollider(Collider3D& collider);
    void MarkShapeDirty(Body3D& record);
    // Parked records are posed only when read: this brings one up to date with its object.
    void Freshen(Body3D& record);
    // Joints and anchors enter the world at once and are made at the first step in which
    // their bodies are simulated; IsJoined tells whether that has happened.
    void AddJoint(CharacterJoint3D& joint);
    void RemoveJoint(CharacterJoint3D& joint);
    bool IsJoined(const CharacterJoint3D& joint) const;
    void AddAnchor(RagdollAnchor& anchor);
    void RemoveAnchor(RagdollAnchor& anchor);
    bool IsJoined(const RagdollAnchor& anchor) const;
    // Where the anchor holds the hips now.
    Vector3 AnchorPointOf(const RagdollAnchor& anchor) const;
    // A body in the world has an angular acceleration to apply over the next step.
    void NotePendingAcceleration() { _pendingAccelerations = true; }

    // Collision objects (bodies and static colliders), for tests and the debug overlay.
    int BodyCount() const { return static_cast<int>(_records.size()); }
    // The Bullet world itself, for settings this class does not cover.
    btDiscreteDynamicsWorld& Bullet() { return *_world; }

private:
    class LayerFilter;
    struct JointLink;
    struct AnchorLink;

    // Records of bodies and colliders (Physics3DRegistration.cpp).
    Body3D& NewRecord(SceneObject& owner, RigidBody3D* body);
    void DestroyRecord(Body3D& record);
    void AddToWorld(Body3D& record);
    void RemoveFromWorld(Body3D& record);
    void Refilter(Body3D& record);
    // A kinematic body or static collider whose layer touches the layer of no dynamic
    // body: it can meet nothing, so it stays out of Bullet (parked).
    bool TouchesNothing(const Body3D& record) const;
    // Parks and unparks records after dynamic bodies entered or left layers.
    void UpdateParking();
    RigidBody3D* FindBodyFor(const Collider3D& collider) const;
    void AttachCollider(Collider3D& collider);
    void DetachCollider(Collider3D& collider);
    btTransform OwnerPose(const Body3D& record) const;
    void RecordSync(Body3D& record);

    // Shapes (Physics3DShapes.cpp).
    void RebuildShape(Body3D& record);
    void FlushShapes();

    // The step (Physics3DStep.cpp).
    void SyncFromTransforms();
    // Follows one record's object: teleports or poses its Bullet object as its transform moved.
    void SyncRecord(Body3D& record);
    void ApplyPendingAccelerations(float step);
    void WriteBack();
    void SortWriteOrder();

    // Joints and anchors (Physics3DJoints.cpp).
    void MakePendingJoints();
    void BreakJointsOf(const Body3D& record);
    // Dynamic bodies in the world, on any layer.
    int DynamicBodyCount() const;
    void MoveAnchors();
    // Pulls bones that the solver let drift from their joints back onto them.
    void ProjectJoints();
    btTransform AnchorTarget(const AnchorLink& link) const;

    Runtime& _runtime;
    LayerMatrix _collisions;
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    ComponentKinds<Collider3D, RigidBody3D, CharacterJoint3D, RagdollAnchor> _kinds;  // of destroyed components
    std::unique_ptr<LayerFilter> _filter;
    std::vector<std::unique_ptr<Body3D>> _records;  // write order: parents before children
    std::vector<std::unique_ptr<JointLink>> _joints;
    std::vector<std::unique_ptr<AnchorLink>> _anchors;
    std::set<std::pair<std::uint64_t, std::uint64_t>> _ignored;  // collider instance ids, lower first
    std::array<int, LayerMatrix::kLayerCount> _dynamicPerLayer{};  // dynamic bodies in the world per layer
    bool _parkingDirty = false;
    bool _pendingAccelerations = false;  // some body may have an angular acceleration to apply
    bool _jointsPending = false;  // some joint or anchor may wait for its constraint
    std::uint64_t _layersSeenAt = ~std::uint64_t{0};  // the runtime's layer change count at the last sync
    bool _writeOrderDirty = false;
    bool _shapesDirty = false;
    bool _jointOrderDirty = false;
};

}  // namespace engine
