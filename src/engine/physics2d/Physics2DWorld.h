#pragma once
// Physics2DWorld: the runtime's 2D physics (Box2D), a RuntimeSystem the runtime makes
// from its Physics2DWorldSettings (Runtime::GetSystem<Physics2DWorld>(); bodies and
// colliders register themselves).
//
// Each physics step (PhysicsStep):
//   1. bodies whose transforms code moved are teleported there, layer changes re-filter
//      their colliders, pending MovePosition / MoveRotation are set up;
//   2. Box2D steps (gravity (0, -9.81) unless the settings say otherwise);
//   3. transforms follow their bodies (parents before children);
//   4. contact and trigger callbacks are delivered (see ContactTracker2D).
// After the frame's steps (InterpolateBodies) interpolated bodies are drawn between their
// last two steps. (Pointer presses on colliders: engine/ui/ColliderPointerPress.)
//
// Each simulated body has a record the world owns (Body2D: its Box2D body, colliders,
// transform sync, pending moves, interpolation poses); a RigidBody2D holds only its
// authored values and a pointer to its record.
//
// The layer matrix comes with the settings (from content/physics.json's collisions2D when
// the runtime reads its content). Nothing here runs while Box2D steps, so every call is
// allowed at any time.

#include "engine/core/Vector2.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics2d/Physics2DWorldSettings.h"
#include "engine/scene/ComponentKinds.h"
#include "engine/scene/RuntimeSystem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class b2World;
class b2Body;

namespace engine {

struct Body2D;
class Collider2D;
class ContactTracker2D;
class PhysicsSettings;
class RigidBody2D;
class Runtime;
struct RaycastHit2D;

class Physics2DWorld : public RuntimeSystem {
public:
    // A world of `runtime` with these gravity, layer matrix and solver iterations.
    Physics2DWorld(Runtime& runtime, const Physics2DWorldSettings& settings);
    ~Physics2DWorld() override;

    // RuntimeSystem stages: the step (see above); interpolation and pointer presses after the
    // frame's steps; forgetting destroyed components.
    void PhysicsStep(float step) override;
    void InterpolateBodies() override;
    void OnComponentDestroyed(Component& component) override;

    // ---- layers ----------------------------------------------------------------------------
    // Which layers touch which (from the settings at first).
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

    // The parts of `collider` that building its fixtures would leave out (too small, a zero
    // scale), as the error lines a run logs for them; for checks of content before a run.
    static std::vector<std::string> ShapeProblems(Collider2D& collider);

    // Counts for tests and the debug overlay.
    int BodyCount() const { return static_cast<int>(_bodies.size()); }
    int ColliderCount() const { return static_cast<int>(_colliders.size()); }
    int TouchingPairCount() const;

    // The Box2D world itself, for settings this class does not cover (benchmarks, debug drawing).
    b2World& Box2D() { return *_world; }

private:
    class FixtureBuilder;

    // The step (Physics2DStep.cpp).
    void SyncFromTransforms();
    void PrepareMoves();
    void FinishMoves();
    void WriteBack();
    void ApplyInterpolation();
    void SortWriteOrder();
    // The pose of the record's body is now its exact one, drawn as it is.
    static void SetPose(Body2D& record, Vector2 position, float angle);

    // Bodies and colliders (Physics2DRegistration.cpp).
    void AttachCollider(Collider2D& collider);
    void DetachCollider(Collider2D& collider, bool endContacts);
    RigidBody2D* FindBodyFor(Collider2D& collider) const;
    void RecordColliderSync(Collider2D& collider);

    // Fixtures (Physics2DFixtures.cpp).
    void BuildFixtures(Collider2D& collider);
    void DestroyFixtures(Collider2D& collider);
    // The layer the collider's fixtures are filtered with (kept in their filter data too).
    void SetFilterLayer(Collider2D& collider, int layer);
    // Whether every simulated collider's filter layer is its object's layer now: queries
    // may then read layers from the fixtures instead of from the objects.
    bool FilterLayersCurrent() const;
    // Whether so few colliders are on the masked layers that a query tests them one by one.
    bool FewCollidersOn(int layerMask) const;

    void RefilterAll();

    Runtime& _runtime;
    LayerMatrix _collisions;
    std::unique_ptr<b2World> _world;
    std::unique_ptr<ContactTracker2D> _tracker;
    ComponentKinds<Collider2D, RigidBody2D> _kinds;  // of destroyed components
    std::vector<std::unique_ptr<Body2D>> _bodies;  // write order: parents before children
    std::vector<Collider2D*> _colliders;  // registration order
    // The simulated colliders by filter layer (in no particular order).
    std::array<std::vector<Collider2D*>, LayerMatrix::kLayerCount> _layerColliders;
    // the runtime's layer change count when the filter layers last matched the objects'
    // layers (kLayersStale: not known to match).
    static constexpr std::uint64_t kLayersStale = ~std::uint64_t{0};
    std::uint64_t _filterLayersAt = kLayersStale;
    bool _writeOrderDirty = false;
    float _lastStep = 0.02f;
    int _velocityIterations = 8;
    int _positionIterations = 3;
    std::vector<Collider2D*> _queryScratch;
};

}  // namespace engine
