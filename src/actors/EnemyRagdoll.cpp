#include "actors/EnemyRagdoll.h"

#include "engine/scene/Fields.h"

void EnemyRagdoll::Reflect(engine::Fields&) {}
void EnemyRagdoll::OnCreate() {}
void EnemyRagdoll::SetLayer(int) {}
void EnemyRagdoll::EnableRagdoll() {}
void EnemyRagdoll::DisableRagdoll() {}
void EnemyRagdoll::OnDragStart() {}
void EnemyRagdoll::OnDrag() {}
void EnemyRagdoll::OnDragEnd() {}
void EnemyRagdoll::OnKilled(Enemy*) {}
