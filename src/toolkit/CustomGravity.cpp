/*
 * Looks the body up once at creation and pushes it in each physics step; an object without a body
 * is left alone.
 */
#include "toolkit/CustomGravity.h"

#include "engine/physics3d/RigidBody3D.h"
#include "engine/scene/Fields.h"

void CustomGravity::Reflect(engine::Fields& f)
{
    f("force", force)("forceMode", forceMode)("_minVelocityYForAirDrag", _minVelocityYForAirDrag);
}

void CustomGravity::OnCreate()
{
    _body = engine::Ref<engine::RigidBody3D>(GetComponent<engine::RigidBody3D>());
}

void CustomGravity::OnPhysicsStep()
{
    if (engine::RigidBody3D* body = _body.Get()) {
        body->AddForce(force, forceMode);
    }
}
