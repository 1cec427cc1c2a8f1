/*
 * Registers the joint with the physics world while the component is enabled. The constraint itself
 * is made later by the world, and the setters here take the joint out and add it again so that it
 * is rebuilt from the new values.
 */
#include "engine/physics3d/CharacterJoint3D.h"

#include "engine/physics3d/Physics3DWorld.h"
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace engine {

void CharacterJoint3D::Reflect(Fields& f)
{
    f("_connectedBody", _connectedBody)("_anchor", _anchor)("_twistAxis", _twistAxis);
    f("_swingLimit1", _swingLimit1)("_swingLimit2", _swingLimit2)("_twistLimit", _twistLimit)("_enableCollision",
                                                                                              _enableCollision);
}

void CharacterJoint3D::OnEnable()
{
    GetRuntime().GetSystem<Physics3DWorld>().AddJoint(*this);
}

void CharacterJoint3D::OnDisable()
{
    if (_world != nullptr) _world->RemoveJoint(*this);
}

void CharacterJoint3D::SetConnectedBody(RigidBody3D* body)
{
    _connectedBody = Ref<RigidBody3D>(body);
    Remake();
}

void CharacterJoint3D::SetLimits(float swing1, float swing2, float twist)
{
    _swingLimit1 = std::clamp(swing1, 0.0f, 175.0f);
    _swingLimit2 = std::clamp(swing2, 0.0f, 175.0f);
    _twistLimit = std::clamp(twist, 0.0f, 175.0f);
    Remake();
}

bool CharacterJoint3D::IsJoined() const
{
    return _world != nullptr && _world->IsJoined(*this);
}

void CharacterJoint3D::Remake()
{
    if (_world == nullptr) return;
    // RemoveJoint clears _world, so the pointer is kept for adding again. Removal has to come
    // first, because AddJoint returns at once for a joint that still has a world.
    Physics3DWorld* world = _world;
    world->RemoveJoint(*this);
    world->AddJoint(*this);
}

}  // namespace engine
