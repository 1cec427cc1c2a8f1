#include "actors/EnemyTowerAttacker.h"

#include "actors/Tower.h"
#include "engine/scene/Fields.h"

void EnemyTowerAttacker::Reflect(engine::Fields&) {}
void EnemyTowerAttacker::OnStart() {}
void EnemyTowerAttacker::OnDestroy() {}
void EnemyTowerAttacker::OnPhysicsStep() {}
Tower* EnemyTowerAttacker::CurrentTower() const { return _tower.Get(); }
ICharacterMovement* EnemyTowerAttacker::CurrentBlueCharacter() const { return nullptr; }
void EnemyTowerAttacker::SearchTargets() {}
void EnemyTowerAttacker::OnAttack() {}
void EnemyTowerAttacker::OnFinishAttack() {}
void EnemyTowerAttacker::OnAnimatorReset() {}
void EnemyTowerAttacker::OnLevelFailed(int) {}
void EnemyTowerAttacker::ClearTargets() {}
engine::Coroutine EnemyTowerAttacker::ResetTrigger() { co_return; }
