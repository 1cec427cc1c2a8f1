#pragma once
// Physics2DWorld: the runtime's 2D physics (Box2D), a RuntimeSystem made on first use
// (Runtime::GetSystem<Physics2DWorld>(); bodies and colliders register themselves).
//
// Each physics step (PhysicsStep):
//   1. bodies whose transforms code moved are teleported there, layer changes re-filter
//      their colliders, pending MovePosition / MoveRotation are set up;
//   2. Box2D steps (gravity (0, -9.81) unless physics.json says otherwise);
//   3. transforms follow their bodies (parents before children);
//   4. contact and trigger callbacks are delivered (see ContactTracker2D).
// After the frame's steps (InterfaceEvents) interpolated bodies are drawn between their
// last two steps, and a press of the primary pointer calls OnPointerPress on the object
// of the first collider under it.
//
// Layers come from content/physics.json (collisions2D); without it every layer touches
// every layer. Nothing here runs while Box2D steps, so every call is allowed at any time.

#include "engine/core/Vector2.h"
#include "engine/physics2d/LayerMatrix.h"
#include "engine/scene/RuntimeSystem.h"

#include <memory>
#include <vector>

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class ContactTracker2D;
class PhysicsSettings;
class RigidBody2D;
class Runtime;
struct RaycastHit2D;

class Physics2DWorld : public RuntimeSystem {
public:
    static constexpr int kOrder = 100;

    // Reads the current runtime's physics settings (physics.json, if present).
    Physics2DWorld();
    ~Physics2DWorld() override;

    // RuntimeSystem stages: the step (see above); interpolation and pointer presses after the
    // frame's steps; forgetting destroyed components.
    void PhysicsStep(float step) override;
    void InterfaceEvents() override;
    void OnComponentDestroyed(Component& component) override;

    // ---- layers ----------------------------------------------------------------------------
    // Which layers touch which (from physics.json at first).
    const LayerMatrix& Collisions() const { return _collisions; }
    // Replaces the layer matrix; contacts that are no longer allowed end at the next step.
    void SetCollisions(const LayerMatrix& matrix);
    // Takes the 2D matrix and gravity of these settings.
    void ApplySettings(const PhysicsSettings& settings);
    // Switches one pair of layers on or off.
    void SetLayerCollision(int layerA, int layerB, bool collide);

    // ---- collider pairs ------------------------------------------------------------------
    // See Physics2D::IgnoreCollision.
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore);
    bool IsIgnoringCollision(const Collider2D& a, const Collider2D& b) const;

    // The world's gravity.
    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);

    // ---- queries (see Physics2D.h) ----------------------------------------------------------
    // Up to `capacity` colliders overlapping the circle, in creation order; returns the count.
    int OverlapCircle(Vector2 center, float radius, Collider2D** results, int capacity, int layerMask);
    // Every collider overlapping the circle, in creation order.
    void OverlapCircleAll(Vector2 center, float radius, int layerMask, std::vector<Collider2D*>& results);
    // The first collider containing the point, or nullptr.
    Collider2D* OverlapPoint(Vector2 point, int layerMask);
    // Every collider containing the point, in creation order.
    void OverlapPointAll(Vector2 point, int layerMask, std::vector<Collider2D*>& results);
    // The nearest hit along the ray into `hit`; false (and an empty hit) if none.
    bool Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask, RaycastHit2D& hit);

    // ---- registration (called by RigidBody2D and Collider2D) --------------------------------
    // Enter or leave the world (each once; repeated calls do nothing).
    void AddBody(RigidBody2D& body);
    void RemoveBody(RigidBody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    // Rebuilds the fixtures of a simulated collider after a shape change.
    void RebuildCollider(Collider2D& collider);
    // Applies a collider's material to its fixtures and to the contacts they have.
    void ApplyMaterial(Collider2D& collider);
    // Writes a body's pose to its transform now (after a teleport through the body).
    void WriteTransform(RigidBody2D& body);

    // Counts for tests and the debug overlay.
    int BodyCount() const { return static_cast<int>(_bodies.size()); }
    int ColliderCount() const { return static_cast<int>(_colliders.size()); }
    int TouchingPairCount() const;

    // The Box2D world itself, for settings this class does not cover (benchmarks, debug drawing).
    b2World& Box2D() { return *_world; }

private:
    class FixtureBuilder;

    void SyncFromTransforms();
    void PrepareMoves();
    void FinishMoves();
    void WriteBack();
    void ApplyInterpolation();
    void DispatchPointerPress();
    void SortWriteOrder();

    void AttachCollider(Collider2D& collider);
    void DetachCollider(Collider2D& collider, bool endContacts);
    void BuildFixtures(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    RigidBody2D* FindBodyFor(Collider2D& collider) const;
    void RecordSync(RigidBody2D& body);
    void RecordColliderSync(Collider2D& collider);
    void RefilterAll();

    Runtime& _runtime;
    LayerMatrix _collisions;
    std::unique_ptr<b2World> _world;
    std::unique_ptr<ContactTracker2D> _tracker;
    std::vector<RigidBody2D*> _bodies;  // write order: parents before children
    std::vector<Collider2D*> _colliders;  // registration order
    bool _writeOrderDirty = false;
    float _lastStep = 0.02f;
    std::vector<Collider2D*> _queryScratch;
    std::vector<Collider2D*> _pointerScratch;
};

}  // namespace engine
