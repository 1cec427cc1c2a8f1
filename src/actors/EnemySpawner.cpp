#include "actors/EnemySpawner.h"

#include "actors/Enemy.h"
#include "engine/scene/Fields.h"

void EnemySpawner::SpawnWaveData::Reflect(engine::Fields&) {}
void EnemySpawner::Reflect(engine::Fields&) {}
void EnemySpawner::StartLevel() {}
int EnemySpawner::CalculateEnemyCount() const { return 0; }
int EnemySpawner::BlueCharactersToSpawn() const { return 0; }
float EnemySpawner::CalculateLevelProgress() const { return 0; }
void EnemySpawner::Reset() { StopAllRoutines(); }
void EnemySpawner::TestStop() { StopAllRoutines(); }
void EnemySpawner::SpawnSingleCharacter(CharacterType, int) {}
engine::Coroutine EnemySpawner::StartSpawning() { co_return; }
engine::Coroutine EnemySpawner::SpawnWave(SpawnWaveData, int) { co_return; }
void EnemySpawner::OnEnemyKilled(Enemy*) {}
engine::ParticleEmitter* EnemySpawner::EmitterAt(int) const { return nullptr; }
