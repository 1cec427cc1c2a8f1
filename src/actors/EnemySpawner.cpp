/*
 * Plays the waves as two nested coroutines and keeps the kill count that decides when the level is
 * won. StartLevel scales the waves and fixes the enemy total before it starts StartSpawning, which
 * awaits SpawnWave for one wave after another. Every enemy created there is subscribed to, so its
 * death comes back through OnEnemyKilled and goes out as progress. An enemy found impossible to
 * create is taken off the total by LeaveOutEnemy, which keeps the dead count and the total
 * comparable.
 */
#include "actors/EnemySpawner.h"

#include "actors/Enemy.h"
#include "common/GameSignals.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <string>

void EnemySpawner::SpawnWaveData::Reflect(engine::Fields& f)
{
    f("RandomizedSpawn", RandomizedSpawn)("SpawnPointIndex", SpawnPointIndex)("EnemiesCount", EnemiesCount);
    f("CharacterType", CharacterType)("SpawnDelay", SpawnDelay)("UseLocalDelay", UseLocalDelay);
    f("LocalWaveDelay", LocalWaveDelay);
}

void EnemySpawner::Reflect(engine::Fields& f)
{
    f("_waves", _waves)("_delayBetweenWaves", _delayBetweenWaves)("_enemyTemplate", _enemyTemplate);
    f("_blueCharacterTemplate", _blueCharacterTemplate)("_spawnPoints", _spawnPoints);
    f("_spawnPointParticles", _spawnPointParticles);
    f.Method("TestStop", [this] { TestStop(); });
}

int EnemySpawner::CountInPass(int count, int pass)
{
    // The first pass, or an empty wave, gets no extra; a negative count becomes 0.
    if (count <= 0 || pass <= 0) return std::max(0, count);
    // A quarter more a pass, rounded up, and capped so that no pass runs away.
    const long long extra = (static_cast<long long>(count) * std::min(pass, 40) + 3) / 4;
    // The sum is done in long long because count times pass could overflow int. The +3 before
    // dividing by 4 rounds up: 5 enemies in pass 2 give (10 + 3) / 4 = 3 extra, so 8.
    return static_cast<int>(std::min<long long>(count + extra, 1000));
}

void EnemySpawner::StartLevel()
{
    // Runs before the total is taken, so the total and the waves played agree. Friendly waves keep
    // their authored size.
    if (_repeatPass > 0) {
        for (SpawnWaveData& wave : _waves) {
            if (wave.CharacterType == CharacterType::Enemy) wave.EnemiesCount = CountInPass(wave.EnemiesCount, _repeatPass);
        }
    }
    _totalEnemyCount = CalculateEnemyCount();
    StartRoutine(StartSpawning());
}

int EnemySpawner::CalculateEnemyCount() const
{
    int count = 0;
    for (const SpawnWaveData& wave : _waves) {
        if (wave.CharacterType == CharacterType::Enemy) {
            count += std::max(0, wave.EnemiesCount);
        }
    }
    return count;
}

int EnemySpawner::BlueCharactersToSpawn() const
{
    int count = 0;
    for (const SpawnWaveData& wave : _waves) {
        if (wave.CharacterType == CharacterType::BlueCharacter) {
            count += std::max(0, wave.EnemiesCount);
        }
    }
    return count;
}

float EnemySpawner::CalculateLevelProgress() const
{
    if (_totalEnemyCount <= 0) {
        return 0;
    }
    return static_cast<float>(_deadEnemyCount) / static_cast<float>(_totalEnemyCount);
}

// Ends only the coroutines: the counts and subscriptions stay, so enemies already on the field
// still report their deaths.
void EnemySpawner::Reset()
{
    StopAllRoutines();
}

void EnemySpawner::TestStop()
{
    StopAllRoutines();
}

engine::Coroutine EnemySpawner::StartSpawning()
{
    for (std::size_t i = 0; i < _waves.size(); ++i) {
        // A copy, because a reference into _waves would have to stay valid across the waits below.
        const SpawnWaveData wave = _waves[i];
        co_await SpawnWave(wave, static_cast<int>(i));
        co_await engine::Wait::Seconds(wave.UseLocalDelay ? wave.LocalWaveDelay : _delayBetweenWaves);
    }
}

engine::Coroutine EnemySpawner::SpawnWave(SpawnWaveData wave, int waveIndex)
{
    // The hold is tested once per character, so one that begins during an announcement does not
    // stop that character from appearing.
    for (int i = 0; i < wave.EnemiesCount; ++i) {
        // A held level (a lesson waiting for its tap) holds the waves where they stand.
        if (GameSignals::Current().IsLevelHeld()) {
            co_await engine::Wait::While([] { return GameSignals::Current().IsLevelHeld(); });
        }
        const int pointCount = SpawnPointCount();
        const int point = wave.RandomizedSpawn ? engine::Random::Int(0, pointCount) : wave.SpawnPointIndex;
        // The range test comes first because it guards the indexing. With no spawn points, any
        // index fails it, random or authored.
        if (point < 0 || point >= pointCount || !_spawnPoints[static_cast<std::size_t>(point)]) {
            engine::Log::Warning(
                "EnemySpawner '{}': wave {} uses spawn point {}, but there are {} spawn points; the character is "
                "left out",
                Owner().Path(), waveIndex, point, pointCount);
            if (wave.CharacterType == CharacterType::Enemy) {
                LeaveOutEnemy();
            }
            // Skips both the announcement and SpawnDelay, so a left-out character takes no time.
            continue;
        }
        if (engine::ParticleEmitter* emitter = EmitterAt(point)) {
            emitter->Stop();
            emitter->Play();
        }
        // Waited even when the point has no emitter, which keeps the wave's timing the same.
        co_await engine::Wait::Seconds(kAnnounceSeconds);
        // Looked up again, since the pointer from before the wait may no longer be valid.
        if (engine::ParticleEmitter* emitter = EmitterAt(point)) {
            emitter->Stop();
        }
        SpawnSingleCharacter(wave.CharacterType, point);
        co_await engine::Wait::Seconds(wave.SpawnDelay);
    }
}

void EnemySpawner::SpawnSingleCharacter(CharacterType characterType, int spawnPointIndex)
{
    if (spawnPointIndex < 0 || spawnPointIndex >= SpawnPointCount()) {
        return;
    }
    engine::SceneObject* point = _spawnPoints[static_cast<std::size_t>(spawnPointIndex)].Get();
    if (point == nullptr) {
        return;
    }
    const bool isEnemy = characterType == CharacterType::Enemy;
    const engine::ObjectTemplate* characterTemplate = isEnemy ? _enemyTemplate.Get() : _blueCharacterTemplate.Get();
    if (characterTemplate == nullptr) {
        engine::Log::Warning("EnemySpawner '{}' has no template for {}", Owner().Path(),
                             isEnemy ? "enemies" : "friendly characters");
        if (isEnemy) {
            LeaveOutEnemy();
        }
        return;
    }
    engine::SceneObject& character = engine::Instantiate(*characterTemplate, point);
    // Friendly characters leave here, before the subscription, so their deaths never reach the
    // counts.
    if (!isEnemy) {
        return;
    }
    Enemy* enemy = character.GetComponent<Enemy>();
    if (enemy == nullptr) {
        engine::Log::Warning("EnemySpawner '{}': the enemy template has no Enemy component", Owner().Path());
        LeaveOutEnemy();
        return;
    }
    enemy->KilledEvent.Subscribe(this, &EnemySpawner::OnEnemyKilled);
    _spawnedEnemies.emplace_back(enemy);
}

void EnemySpawner::OnEnemyKilled(Enemy* enemy)
{
    ++_deadEnemyCount;
    if (enemy != nullptr) {
        // Unsubscribing at the first death keeps a repeated event from counting the same enemy
        // twice.
        enemy->KilledEvent.Unsubscribe(this, &EnemySpawner::OnEnemyKilled);
        const engine::Ref<Enemy> ref(enemy);
        // Also drops references whose enemy no longer exists.
        std::erase_if(_spawnedEnemies, [&](const engine::Ref<Enemy>& e) { return !e || e == ref; });
    }
    ReportProgress();
}

void EnemySpawner::ReportProgress()
{
    // Progress goes out first, so listeners see the full share before the level's end is
    // announced.
    ProgressUpdatedEvent.Raise(CalculateLevelProgress());
    if (_deadEnemyCount == _totalEnemyCount) {
        AllEnemiesKilledEvent.Raise();
    }
}

void EnemySpawner::LeaveOutEnemy()
{
    // An enemy that can never appear must not keep the level from being won.
    _totalEnemyCount = std::max(0, _totalEnemyCount - 1);
    // The left-out enemy may have been the last one awaited: with 4 of 5 dead, the total drops to
    // 4 and no further death would come to trigger the report.
    if (_totalEnemyCount > 0 && _deadEnemyCount == _totalEnemyCount) {
        ReportProgress();
    }
}

// The emitter list may be shorter than the spawn point list or hold empty references; both give
// nullptr, and the caller then skips the effect.
engine::ParticleEmitter* EnemySpawner::EmitterAt(int spawnPointIndex) const
{
    if (spawnPointIndex < 0 || spawnPointIndex >= static_cast<int>(_spawnPointParticles.size())) {
        return nullptr;
    }
    return _spawnPointParticles[static_cast<std::size_t>(spawnPointIndex)].Get();
}
