#pragma once
// RagdollAnchor: holds a stick figure's hips (the RigidBody3D on this object) to the
// character's 2D body, so that a loose ragdoll trails the body it belongs to instead of
// falling away from it.
//
// An invisible kinematic anchor follows the 2D body (`_body`, or the first RigidBody2D
// above; without one, the parent object) every physics step, and a joint with swing and
// twist limits (degrees, about the hips' up axis) ties the hips to it at the hips' origin.
// The hips' pose relative to the body when the joint is first made is the rest pose.
// While the bones are kinematic (animated) the joint has nothing to do.

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/Component.h"

namespace engine {

class Physics3DWorld;

class RagdollAnchor : public Component {
public:
    // Component hooks: the authored fields; the anchor is asked for when enabled, removed when disabled.
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // The 2D body followed (the authored one, or the first above), or nullptr.
    RigidBody2D* FollowedBody() const;
    // The joint's limits in degrees.
    float SwingLimit() const { return _swingLimit; }
    float TwistLimit() const { return _twistLimit; }

    // Where the anchor holds the hips' origin now (world space), once the joint exists.
    Vector3 AnchorPoint() const;
    // The joint exists (the hips body was simulated at a step).
    bool IsJoined() const;

private:
    friend class Physics3DWorld;

    Ref<RigidBody2D> _body;
    float _swingLimit = 40.0f;
    float _twistLimit = 40.0f;

    Physics3DWorld* _world = nullptr;
};

}  // namespace engine
