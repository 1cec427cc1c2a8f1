#pragma once
// Draggable: makes a 2D body holdable by the finger. While held the body is kinematic on
// the GrabbedItem layer and follows the finger with exponential smoothing; on release it
// is flung with the finger's smoothed motion times `_dragMultiplier` (at most 100 units
// per second), gets its own layer back and is interpolated again.
//
// DragEndEvent subscribers run before the interpolation change and may change the layer
// again (a thrown enemy moves to its ragdoll layer).

#include "common/IDraggable.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class RigidBody2D;
}

class Draggable : public engine::Component, public IDraggable {
public:
    // Longest release speed; faster flings are rescaled to it.
    static constexpr float MaxReleaseSpeed = 100.0f;

    engine::Event<> DragStartEvent;
    engine::Event<> DragStayEvent;
    engine::Event<> DragEndEvent;

    engine::Event<>& GetDragStartEvent() override { return DragStartEvent; }
    engine::Event<>& GetDragEndEvent() override { return DragEndEvent; }
    engine::Transform& GetTransform() const override { return Component::GetTransform(); }

    // Layer GrabbedItem, no drag, kinematic, no interpolation; raises DragStartEvent.
    void OnDragStart(engine::Vector3 dragPosition) override;
    // Moves the body a step towards the finger; raises DragStayEvent. Nothing without a body.
    void OnDragStay(engine::Vector3 dragPosition) override;
    // Flings the body and restores its layer; raises DragEndEvent. Nothing without a body.
    void OnDragEnd(engine::Vector3 dragPosition) override;

    // The release velocity for a finger displacement: displacement × multiplier, rescaled
    // to MaxReleaseSpeed when longer.
    static engine::Vector2 ReleaseVelocity(engine::Vector3 fingerDiff, float dragMultiplier);

    void Reflect(engine::Fields& f) override;
    void OnStart() override;

private:
    engine::Ref<engine::RigidBody2D> _rb;
    float _dragMultiplier = 1.0f;
    int _layer = 0;
    bool _layerCaptured = false;
};
