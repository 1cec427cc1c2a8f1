#include "hud/UprightFollower.h"

#include "engine/core/Quaternion.h"
#include "engine/scene/Transform.h"

void UprightFollower::OnCreate()
{
    // The authored placement under the parent, as if the parent were not turned.
    const engine::Transform& own = GetTransform();
    if (const engine::Transform* parent = own.Parent()) {
        _offset = engine::Vector3::Scale(own.LocalPosition(), parent->LossyScale());
    }
}

void UprightFollower::Apply()
{
    engine::Transform& own = GetTransform();
    const engine::Transform* parent = own.Parent();
    if (parent == nullptr) {
        return;
    }
    own.SetPositionAndRotation(parent->Position() + _offset, engine::Quaternion::Identity());
}
