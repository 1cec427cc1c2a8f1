#pragma once
// AutoplayBot: plays the game through the same pointer input a player uses. It waits for
// the tutorial and touches to start, grabs the enemy nearest the tower (or a friendly
// character) and flings it out of the play area, slides a resting turtle along the ground
// into walking enemies, buys a turret slot as soon as the balance covers its price,
// presses "next" on a win and "replay" on a loss. It never grabs a friendly character.
//
// Each frame, before the runtime runs it, Update() looks at the scene and queues pointer
// events on a programmable input source that the bot owns inside the runtime's input.

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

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
    explicit AutoplayBot(engine::Runtime& runtime);

    // Decides this frame's pointer events (call before Runtime::RunFrame).
    void Update();

    int Throws() const { return _throws; }

private:
    enum class Phase { Idle, Tapping, Holding, Flinging, Cooldown };

    bool PressButton(const char* method);
    bool StartLevel();
    bool BuyAffordableSlot();
    bool GrabNearestEnemy();
    bool SlideTurtle();
    void Tap(engine::Vector2 screen);

    engine::Runtime& _runtime;
    engine::ProgrammableInputSource* _input = nullptr;
    Phase _phase = Phase::Idle;
    int _phaseFrames = 0;
    engine::Ref<Enemy> _target;
    // The object the pointer follows while holding (the target enemy, which may walk on).
    engine::Ref<engine::SceneObject> _held;
    engine::Vector2 _pointer;
    engine::Vector2 _flingStep;
    int _flingFrames = 0;
    int _throws = 0;
};

}  // namespace flingkeep
