#include "actors/Enemy.h"

#include "actors/HealthController.h"
#include "actors/HumanoidAnimationController.h"
#include "engine/scene/Fields.h"

void Enemy::Reflect(engine::Fields& f) { f("isEnemy", isEnemy)("_damageHP", _damageHP); }
void Enemy::OnStart() {}
void Enemy::GetDamage(int) {}
void Enemy::GetKilled() {}
int Enemy::EnemyMaxHealthForLevel(int) { return 100; }
HealthController* Enemy::GetHealthController() const { return _healthController.Get(); }
void Enemy::DropCoins() {}
