#include "actors/EnemyMovement.h"

#include "engine/scene/Fields.h"

void EnemyMovement::Reflect(engine::Fields&) {}
void EnemyMovement::OnStart() {}
void EnemyMovement::OnDestroy() {}
void EnemyMovement::OnPhysicsStep() {}
void EnemyMovement::OnContactBegin(const engine::Contact2D&) {}
void EnemyMovement::OnContactStay(const engine::Contact2D&) {}
engine::SceneObject& EnemyMovement::GameObject() const { return Owner(); }
EnemyRagdoll* EnemyMovement::Ragdoll() const { return _enemyRagdoll.Get(); }
void EnemyMovement::Detach() {}
void EnemyMovement::Reset() {}
void EnemyMovement::GetDamage(int) {}
void EnemyMovement::DetachFromPath() {}
int EnemyMovement::CalculateDamage(float, float, float) { return 0; }
float EnemyMovement::RoundAngleToRange(float angle) { return angle; }
std::vector<engine::Vector3> EnemyMovement::PathPositions() const { return {}; }
void EnemyMovement::OnDragStart() {}
void EnemyMovement::OnDragStay() {}
void EnemyMovement::OnDragEnd() {}
void EnemyMovement::OnKilledEvent(Enemy*) {}
engine::Coroutine EnemyMovement::ResetToFreeFall() { co_return; }
void EnemyMovement::FallStep() {}
void EnemyMovement::AlignStep() {}
void EnemyMovement::WalkStep() {}
void EnemyMovement::Plan() {}
void EnemyMovement::SetVelocity(engine::Vector2) {}
engine::Vector3 EnemyMovement::MoveTowardsPoint(engine::Vector3, engine::Vector3 to) const { return to; }
void EnemyMovement::SetCharacterLayer(int) {}
void EnemyMovement::SetMaterial(const engine::Ref<engine::PhysicsMaterial2D>&) {}
bool EnemyMovement::IsDead() const { return false; }
void EnemyMovement::HandleCollision(const engine::Contact2D&) {}
