/*
 * All methods have empty bodies: trauma and stress calls are accepted without effect, and no frame
 * moves anything.
 */
#include "actors/ShakeableTransform.h"

#include "engine/scene/Fields.h"

void ShakeableTransform::Reflect(engine::Fields&) {}
void ShakeableTransform::OnCreate() {}
void ShakeableTransform::OnFrame() {}
void ShakeableTransform::AddSmallTrauma() {}
void ShakeableTransform::AddMiddleTrauma() {}
void ShakeableTransform::AddBigTrauma() {}
void ShakeableTransform::InduceStress(float) {}
