#pragma once
// TouchEffector: the finger in the level. It follows the pointer on the world plane
// z = 0, shows the knob and finger pictures and switches its trigger collider on while
// pressed, and keeps a smoothed per-event displacement (Diff) that flings released
// bodies. A press over the interface does not start on the tap (a later move starts
// it); a press inside an unreachable area (3D colliders on layer UnreachableArea) is
// cancelled.
//
// Content: content/props/finger.json (effector, grabber, pointer reader, knob and finger
// picture). The finger's object is on layer FingerOfGod; for its trigger to find bodies,
// that layer must touch the draggable bodies' layers (Enemy, EnemyRagdoll2, EnemyRagdoll,
// TurtleRagdoll, BlueCharacter) in the physics settings.

#include "common/Singleton.h"
#include "engine/core/Plane.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class AbstractInputController;
namespace engine {
class Camera;
class Collider2D;
class SpriteRenderer;
}  // namespace engine

class TouchEffector : public Singleton<TouchEffector> {
public:
    // How far the unreachable-area test reaches along the pointer ray.
    static constexpr float UnreachableAreaRayDistance = 50.0f;

    // True while the finger holds the effector down.
    bool IsPressed() const { return _pressed; }
    // The smoothed displacement per input event, in world units.
    engine::Vector3 Diff() const { return _diff; }
    // Reads and writes the input controller's switch (false without a controller).
    bool IsInputEnabled() const;
    void SetIsInputEnabled(bool enabled);

    void Reflect(engine::Fields& f) override;
    void OnCreate() override;

private:
    void OnTap(engine::Vector3 ignored);
    void OnMove(engine::Vector3 ignored);
    void OnRelease(engine::Vector3 ignored);

    // Starts a press at the pointer's place on the plane.
    void StartPress(const engine::Ray& ray);
    // Ends a press without moving (collider off, pictures hidden).
    void CancelPress();
    void ShowPictures(bool shown);
    // Moves the effector to the ray's point on the plane; stays put when they do not meet.
    void CalculateNewWorldPosition(const engine::Ray& ray);
    bool HitsUnreachableArea(const engine::Ray& ray) const;
    engine::Ray PointerRay() const;
    engine::Camera* CurrentCamera() const;

    engine::Ref<AbstractInputController> _inputController;
    engine::Ref<engine::Collider2D> _collider;
    engine::Ref<engine::SpriteRenderer> _knob;
    engine::Ref<engine::SpriteRenderer> _finger;
    mutable engine::Ref<engine::Camera> _camera;
    engine::Vector3 _currentPos;
    engine::Vector3 _prevPos;
    engine::Vector3 _diff;
    engine::Plane _plane;
    bool _pressed = false;
    bool _hasTapped = false;
};
