#pragma once
// EnemySpawner: plays a level's waves once the level starts, counts the dead enemies and
// reports the level's progress (dead share of all enemies of all waves) and the death of
// the last one. Friendly characters are spawned too, but not counted.
//
// Authoring (on the level's spawner object; every field is optional):
//   {"type": "EnemySpawner", "fields": {
//      "_waves": [
//        {"RandomizedSpawn": false,   // true: each character picks a spawn point at random
//         "SpawnPointIndex": 0,       // the point used when not randomized
//         "EnemiesCount": 4,          // characters in the wave (0: only the closing pause)
//         "CharacterType": "Enemy",   // "Enemy" or "BlueCharacter"
//         "SpawnDelay": 1.0,          // pause after each character, seconds (0 to 2)
//         "UseLocalDelay": false,     // true: pause LocalWaveDelay after the wave ...
//         "LocalWaveDelay": 0}],      // ... instead of _delayBetweenWaves
//      "_delayBetweenWaves": 3,       // seconds after a wave without its own delay (also the last)
//      "_enemyTemplate": {"asset": "characters/enemy.json"},
//      "_blueCharacterTemplate": null,
//      "_spawnPoints": [{"ref": "SpawnPointLeft"}, {"ref": "SpawnPointRight"}],
//      "_spawnPointParticles": [{"ref": "SpawnPointLeft"}, {"ref": "SpawnPointRight"}]}}
// A spawn point is any object of the level; props/spawn_point.json is one with its
// announcement emitter on the same object, so one reference serves both lists (a
// reference to an object picks the component of the wanted type on it).
// Each character is announced by its point's emitter for 0.5 s, then created as a child
// of the spawn point at the template's own local placement, so a wave of n characters
// lasts n × (0.5 + SpawnDelay) s before its closing pause. A spawn point index outside
// `_spawnPoints` is reported as a warning and that character is left out (and not
// counted); a point without an emitter spawns without the announcement.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldCodec.h"

#include <vector>

namespace engine {
class ObjectTemplate;
class ParticleEmitter;
class SceneObject;
}  // namespace engine

class Enemy;

class EnemySpawner : public engine::Component {
public:
    // Announcement time before each character appears, seconds.
    static constexpr float kAnnounceSeconds = 0.5f;

    enum class CharacterType : int { Enemy = 0, BlueCharacter = 1 };

    // One wave: authored with the spawner, copied when the wave starts.
    struct SpawnWaveData {
        bool RandomizedSpawn = false;
        int SpawnPointIndex = 0;
        int EnemiesCount = 0;
        EnemySpawner::CharacterType CharacterType = EnemySpawner::CharacterType::Enemy;
        float SpawnDelay = 0;
        bool UseLocalDelay = false;
        float LocalWaveDelay = 0;

        // The record's fields, named as above.
        void Reflect(engine::Fields& f);
    };

    // Dead enemies divided by all enemies, after each enemy death.
    engine::Event<float> ProgressUpdatedEvent;
    // The last enemy of the level died (after its progress report).
    engine::Event<> AllEnemiesKilledEvent;

    // The authored fields (see the header comment).
    void Reflect(engine::Fields& f) override;

    // The level starts: counts the enemies of all waves and starts playing the waves.
    void StartLevel();
    // The number of enemies over all waves.
    int CalculateEnemyCount() const;
    // The number of friendly characters over all waves.
    int BlueCharactersToSpawn() const;
    // Dead enemies / all enemies (0 before the level starts or with no enemies).
    float CalculateLevelProgress() const;
    // Both stop all the spawner's timed sequences (characters already spawned remain).
    void Reset();
    void TestStop();

    // The pass through the repeated part of the catalogue this level is played in (0 the
    // first time): each pass adds a quarter of every wave's enemies, rounded up, so a
    // level played again is harder without anything stored changing. Set before
    // StartLevel.
    void SetRepeatPass(int pass) { _repeatPass = pass < 0 ? 0 : pass; }
    int RepeatPass() const { return _repeatPass; }
    // The characters a wave of `count` brings in pass `pass`.
    static int CountInPass(int count, int pass);

    // Creates one character of the kind at the spawn point (no announcement).
    void SpawnSingleCharacter(CharacterType characterType, int spawnPointIndex);

    // Enemies spawned and still alive, in spawn order.
    const std::vector<engine::Ref<Enemy>>& SpawnedEnemies() const { return _spawnedEnemies; }
    // Enemies of the level (set by StartLevel) and those dead so far.
    int TotalEnemyCount() const { return _totalEnemyCount; }
    int DeadEnemyCount() const { return _deadEnemyCount; }
    // The authored waves and the number of spawn points (for the level checks).
    const std::vector<SpawnWaveData>& Waves() const { return _waves; }
    int SpawnPointCount() const { return static_cast<int>(_spawnPoints.size()); }

private:
    engine::Coroutine StartSpawning();
    engine::Coroutine SpawnWave(SpawnWaveData wave, int waveIndex);
    void OnEnemyKilled(Enemy* enemy);
    void ReportProgress();
    void LeaveOutEnemy();
    engine::ParticleEmitter* EmitterAt(int spawnPointIndex) const;

    std::vector<SpawnWaveData> _waves;
    float _delayBetweenWaves = 3;
    engine::Ref<engine::ObjectTemplate> _enemyTemplate;
    engine::Ref<engine::ObjectTemplate> _blueCharacterTemplate;
    std::vector<engine::Ref<engine::SceneObject>> _spawnPoints;
    std::vector<engine::Ref<engine::ParticleEmitter>> _spawnPointParticles;
    std::vector<engine::Ref<Enemy>> _spawnedEnemies;
    int _totalEnemyCount = 0;
    int _deadEnemyCount = 0;
    int _repeatPass = 0;
};

ENGINE_ENUM_NAMES(EnemySpawner::CharacterType, {"Enemy", EnemySpawner::CharacterType::Enemy},
                  {"BlueCharacter", EnemySpawner::CharacterType::BlueCharacter});
