#pragma once
// TurtleControl: the turtle, a hazard the player flings like an enemy. Its picture faces
// the way it moves (towards -x when standing), and a side wall bounces it back with a
// short squash and stretch. While the finger holds it the component is off, so the
// facing stays as it was.
//
// Authored fields: "_view" (the picture, mirrored to face the motion), "_viewHolder" (the
// object squashed on a wall hit), "_rb" (the turtle's body). The IDraggable on the same
// object is taken before the first frame.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class RigidBody2D;
class SceneObject;
}  // namespace engine

class IDraggable;

class TurtleControl : public engine::Component {
public:
    // A contact normal counts as a side wall when |n.x| exceeds this.
    static constexpr float kSideWallNormal = 0.9f;

    void Reflect(engine::Fields& f) override;
    // Takes the draggable and listens to its pick-up and release.
    void OnStart() override;
    void OnDestroy() override;
    // Faces the way the body moves.
    void OnFrame() override;
    // A side wall sends the turtle back with the x of the contact's relative velocity.
    void OnContactBegin(const engine::Contact2D& contact) override;

    // True while the turtle moves towards +x.
    bool GoesRight() const { return _goRight; }

private:
    void OnDragStart();
    void OnDragEnd();
    void SquashAndStretch();

    engine::Ref<engine::SceneObject> _view;
    engine::Ref<engine::SceneObject> _viewHolder;
    engine::Ref<engine::RigidBody2D> _rb;
    IDraggable* _draggable = nullptr;
    bool _goRight = true;
};
