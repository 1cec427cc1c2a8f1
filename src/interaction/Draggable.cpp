/*
 * Lets a finger carry a 2D body and throw it on release. While held, the body is kinematic and on
 * the grabbed-item layer, and each OnDragStay moves it part of the way to the finger. OnDragEnd
 * turns the finger's last movement into a velocity and gives the body back to the physics with its
 * own layer.
 */
#include "interaction/Draggable.h"

#include "common/GameSignals.h"
#include "common/Layers.h"
#include "engine/core/Math.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "interaction/TouchEffector.h"

#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {
// How fast a held body closes on the finger: the share of the gap closed per second
// follows 1 - e^(-rate × dt).
constexpr float kFollowRate = 50.0f;
}  // namespace

void Draggable::Reflect(engine::Fields& f)
{
    f("_rb", _rb)("_dragMultiplier", _dragMultiplier);
}

void Draggable::OnStart()
{
    _layer = Owner().Layer();
    _layerCaptured = true;
}

void Draggable::OnDragStart(Vector3)
{
    if (!_layerCaptured) {
        // Picked up before its first frame: its layer is still its own.
        _layer = Owner().Layer();
        // Keeps OnStart's capture to one source of truth: from here on the object is on the
        // grabbed layer, so reading its layer later would give the wrong one.
        _layerCaptured = true;
    }
    Owner().SetLayer(Layers::GrabbedItem);
    if (engine::RigidBody2D* body = _rb.Get()) {
        body->SetDrag(0.0f);
        body->SetKinematic(true);
        body->SetInterpolation(engine::RigidbodyInterpolation2D::None);
    }
    DragStartEvent.Raise();
    GameSignals::Current().ItemGrabbedEvent.Raise();
}

void Draggable::OnDragStay(Vector3 dragPosition)
{
    engine::RigidBody2D* body = _rb.Get();
    if (body == nullptr) {
        return;
    }
    // Makes the pull independent of the frame rate. At 1/60 s t is about 0.57; two such frames
    // close about 81% of the gap, as much as one frame of 1/30 s.
    const float t = engine::Math::Clamp01(1.0f - std::exp(-kFollowRate * engine::Time::DeltaTime()));
    const Vector2 position = body->Position();
    const Vector2 target(dragPosition.x, dragPosition.y);
    body->MovePosition(position + (target - position) * t);
    DragStayEvent.Raise();
}

void Draggable::OnDragEnd(Vector3)
{
    engine::RigidBody2D* body = _rb.Get();
    if (body == nullptr) {
        return;
    }
    const TouchEffector* effector = TouchEffector::Instance();
    // Without a TouchEffector the difference is zero, so the body is let go without a throw.
    const Vector3 diff = effector != nullptr ? effector->Diff() : Vector3();
    const Vector2 release = ReleaseVelocity(diff, _dragMultiplier);
    body->SetVelocity(release);
    body->SetDrag(0.0f);
    body->SetKinematic(false);
    Owner().SetLayer(_layer);
    DragEndEvent.Raise();
    // Reports the speed after the limit, as given to the body.
    GameSignals::Current().ItemReleasedEvent.Raise(release.Magnitude());
    body->SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
}

Vector2 Draggable::ReleaseVelocity(Vector3 fingerDiff, float dragMultiplier)
{
    Vector2 velocity = Vector2(fingerDiff.x, fingerDiff.y) * dragMultiplier;
    // Compares squares, which spares a root and keeps a zero velocity away from Normalized. Only
    // the length is cut; the direction stays.
    if (velocity.SqrMagnitude() > MaxReleaseSpeed * MaxReleaseSpeed) {
        velocity = velocity.Normalized() * MaxReleaseSpeed;
    }
    return velocity;
}
