/*
 * Enters the anchor into the 3D physics world on enable and answers joint queries by asking that
 * world. The queries test `_world` first and fall back to the transform's position or false.
 */
#include "engine/physics3d/RagdollAnchor.h"

#include "engine/physics3d/Physics3DWorld.h"
#include "engine/scene/Runtime.h"

namespace engine {

void RagdollAnchor::Reflect(Fields& f)
{
    f("_body", _body)("_swingLimit", _swingLimit)("_twistLimit", _twistLimit);
}

void RagdollAnchor::OnEnable()
{
    GetRuntime().GetSystem<Physics3DWorld>().AddAnchor(*this);
}

void RagdollAnchor::OnDisable()
{
    if (_world != nullptr) _world->RemoveAnchor(*this);
}

RigidBody2D* RagdollAnchor::FollowedBody() const
{
    if (RigidBody2D* body = _body.Get()) return body;
    SceneObject* parent = Owner().Parent();
    // The search begins at the parent, so a RigidBody2D on this same object is not found.
    return parent != nullptr ? parent->FindInParents<RigidBody2D>() : nullptr;
}

Vector3 RagdollAnchor::AnchorPoint() const
{
    return _world != nullptr ? _world->AnchorPointOf(*this) : GetTransform().Position();
}

bool RagdollAnchor::IsJoined() const
{
    return _world != nullptr && _world->IsJoined(*this);
}

}  // namespace engine
