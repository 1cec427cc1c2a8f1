/*
 * Exposes no fields and does nothing on creation or physics steps.
 */
#include "actors/RigidbodyRotationStabilizer.h"

#include "engine/scene/Fields.h"

void RigidbodyRotationStabilizer::Reflect(engine::Fields&) {}
void RigidbodyRotationStabilizer::OnCreate() {}
void RigidbodyRotationStabilizer::OnPhysicsStep() {}
