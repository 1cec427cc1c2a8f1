/*
 * Keeps bodies, rotations and positions in three parallel lists, filled together at creation and
 * read by the same index on reset.
 */
#include "toolkit/RigidbodyResetter.h"

#include "engine/physics3d/RigidBody3D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

void RigidbodyResetter::OnCreate()
{
    // Emptying all three lets a repeated call record afresh without shifting the indices.
    _bodies.clear();
    _localRotations.clear();
    _localPositions.clear();
    for (engine::RigidBody3D* body : Owner().FindAllInChildren<engine::RigidBody3D>()) {
        _bodies.emplace_back(body);
        _localRotations.push_back(body->GetTransform().LocalRotation());
        _localPositions.push_back(body->GetTransform().LocalPosition());
    }
}

void RigidbodyResetter::Reset()
{
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        engine::RigidBody3D* body = _bodies[i].Get();
        // A body that no longer exists is skipped but keeps its slot, so later indices still match
        // their poses.
        if (body == nullptr) {
            continue;
        }
        body->SetVelocity(engine::Vector3::Zero());
        body->SetAngularVelocity(engine::Vector3::Zero());
        engine::Transform& transform = body->GetTransform();
        transform.SetLocalPosition(_localPositions[i]);
        transform.SetLocalRotation(_localRotations[i]);
    }
}
