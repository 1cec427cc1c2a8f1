#include "actors/EnemyTargetManager.h"

void EnemyTargetManager::RegisterTarget(engine::Transform&) {}
void EnemyTargetManager::UnregisterTarget(engine::Transform&) {}
engine::Transform* EnemyTargetManager::GetClosestTarget(engine::Vector3) const { return nullptr; }
std::vector<engine::Transform*> EnemyTargetManager::Targets() const { return {}; }
