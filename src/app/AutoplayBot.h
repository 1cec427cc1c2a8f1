#pragma once
// AutoplayBot: plays the game through the same pointer input a player uses. It waits for
// the tutorial and touches to start, grabs the enemy nearest the tower (or a friendly
// character) and flings it out of the play area, slides a resting turtle along the ground
// into walking enemies, buys a turret slot as soon as the balance covers its price,
// presses "next" on a win, "replay" on a loss and "resume" on a pause, and closes a
// lesson with a tap on its catcher. It never grabs a
// friendly character.
//
// Its skill, from 0 to 1, makes it play like a more or less practised player: at 1 it
// acts at once and never misses; lower, it reacts later, hesitates before some grabs,
// puts its finger off the enemy and flings with a shakier, weaker hand; at 0 it only
// touches to start the level, closes the lessons and then watches. The randomness comes from the run's seed.
//
// Each frame, before the runtime runs it, Update() looks at the scene and queues pointer
// events on a programmable input source that the bot owns inside the runtime's input.

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine {
class ProgrammableInputSource;
class Runtime;
class SceneObject;
}  // namespace engine
class Enemy;

namespace flingkeep {

class AutoplayBot {
public:
    // Installs the bot's input source into the runtime's input system.
    // `skill` is clamped to [0, 1].
    explicit AutoplayBot(engine::Runtime& runtime, float skill = 1.0f, std::uint64_t seed = 0);

    // Decides this frame's pointer events (call before Runtime::RunFrame).
    void Update();

    int Throws() const { return _throws; }
    float Skill() const { return _skill; }

private:
    enum class Phase { Idle, Reacting, Tapping, Holding, Flinging, Cooldown };

    bool PressButton(const char* method);
    bool StartLevel();
    bool BuyAffordableSlot();
    // The live enemy inside the play field nearest to what it is after (the tower or a
    // friendly character), and that; no enemy when there is none.
    struct Threat {
        Enemy* enemy = nullptr;
        engine::Vector3 guarded;
    };
    // With `landedOnly`, enemies still falling from their spawn point are left alone.
    Threat NearestEnemy(bool landedOnly = false) const;
    bool GrabNearestEnemy(bool landedOnly = false);
    bool SlideTurtle();
    void Tap(engine::Vector2 screen);
    // How far from its best the bot plays: 0 at skill 1, 1 at skill 0.
    float Clumsiness() const;
    // A uniform number in [0, 1) from the bot's own generator.
    float Random();

    engine::Runtime& _runtime;
    engine::ProgrammableInputSource* _input = nullptr;
    Phase _phase = Phase::Idle;
    int _phaseFrames = 0;
    int _reactionFrames = 0;
    engine::Ref<Enemy> _target;
    // The object the pointer follows while holding (the target enemy, which may walk on).
    engine::Ref<engine::SceneObject> _held;
    engine::Vector2 _pointer;
    engine::Vector2 _flingStep;
    int _flingFrames = 0;
    int _throws = 0;
    float _skill = 1.0f;
    std::mt19937 _random;
    engine::Vector2 _aimError;  // screen pixels between the enemy and where the finger lands
    mutable std::vector<engine::Vector3> _guarded;  // NearestEnemy's list, kept to be reused
};

}  // namespace flingkeep
