#pragma once
// CharacterJoint3D: a ball joint with swing and twist limits between the RigidBody3D on
// this object and `_connectedBody` (none: a fixed point in the world), as ragdoll bones
// use them. The joint sits at `_anchor` (object space) and twists about `_twistAxis`
// (object space); it may swing up to `_swingLimit1` / `_swingLimit2` degrees away from
// that axis and twist up to `_twistLimit` degrees about it.
//
// The pose of both bodies when the joint is first made (at the first physics step in
// which both are simulated) is its rest pose. Changing a setting remakes the joint from
// the bodies' poses at that time.

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics3d/RigidBody3D.h"
#include "engine/scene/Component.h"

namespace engine {

class Physics3DWorld;

class CharacterJoint3D : public Component {
public:
    // Component hooks: the authored fields; the joint is asked for when enabled, removed when disabled.
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // The other body (none: the world); setting it remakes the joint.
    RigidBody3D* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(RigidBody3D* body);
    // The authored joint point, twist axis (object space) and limits (degrees).
    Vector3 Anchor() const { return _anchor; }
    Vector3 TwistAxis() const { return _twistAxis; }
    float SwingLimit1() const { return _swingLimit1; }
    float SwingLimit2() const { return _swingLimit2; }
    float TwistLimit() const { return _twistLimit; }
    // Limits in degrees (clamped to [0, 175]).
    void SetLimits(float swing1, float swing2, float twist);
    // Whether the two joined bodies may still collide with each other.
    bool IsCollisionEnabled() const { return _enableCollision; }

    // The joint exists in the world now (both bodies simulated).
    bool IsJoined() const;

private:
    friend class Physics3DWorld;
    void Remake();

    Ref<RigidBody3D> _connectedBody;
    Vector3 _anchor;
    Vector3 _twistAxis{0.0f, -1.0f, 0.0f};
    float _swingLimit1 = 30.0f;
    float _swingLimit2 = 30.0f;
    float _twistLimit = 20.0f;
    bool _enableCollision = false;

    Physics3DWorld* _world = nullptr;
};

}  // namespace engine
