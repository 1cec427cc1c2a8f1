/*
 * Turns the walker's end-of-path event into a rescue. OnStart subscribes to the walker, and
 * OnEnterTower runs once: it marks the character saved, drops its own subscription, tells the
 * tower and the game signals, spawns the coins and last of all destroys the owner. A character
 * that is already dead leaves the handler before any of this happens.
 */
#include "actors/BlueCharacterEnterTower.h"

#include "actors/BlueCharacterMovement.h"
#include "actors/Enemy.h"
#include "actors/Tower.h"
#include "common/GameSignals.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

void BlueCharacterEnterTower::Reflect(engine::Fields& f)
{
    f("_blueCharacterMovement", _blueCharacterMovement)("_coinTemplate", _coinTemplate);
}

void BlueCharacterEnterTower::OnStart()
{
    if (BlueCharacterMovement* walker = _blueCharacterMovement.Get()) {
        walker->EnterTowerEvent.Subscribe(this, &BlueCharacterEnterTower::OnEnterTower);
    }
}

void BlueCharacterEnterTower::OnDestroy()
{
    if (BlueCharacterMovement* walker = _blueCharacterMovement.Get()) {
        walker->EnterTowerEvent.Unsubscribe(this, &BlueCharacterEnterTower::OnEnterTower);
    }
}

void BlueCharacterEnterTower::OnEnterTower()
{
    Enemy* character = Owner().GetComponent<Enemy>();
    if (character != nullptr) {
        // Saved or dead, never both: a dead character is not saved, and a saved one takes
        // no blow in the rest of the frame before it goes.
        if (character->IsKilled()) {
            return;
        }
        character->MarkSaved();
    }
    // CharacterWalker::WalkStep calls OnPathEnd on every step that finds fewer than two path
    // nodes, so the event can come again before the object goes. Dropping the subscription here
    // keeps the signal and the coins from being repeated.
    if (BlueCharacterMovement* walker = _blueCharacterMovement.Get()) {
        walker->EnterTowerEvent.Unsubscribe(this, &BlueCharacterEnterTower::OnEnterTower);
    }
    SetEnabled(false);
    if (Tower* tower = Tower::Instance()) {
        tower->PlayFirework();
    }
    GameSignals::Current().BlueCharacterSavedEvent.Raise();
    if (const engine::ObjectTemplate* coin = _coinTemplate.Get()) {
        // Coins belong to the level, not to the character that goes.
        engine::SceneObject* parent = Owner().Parent();
        const engine::Vector3 position = GetTransform().Position();
        for (int i = 0; i < kCoinCount; ++i) {
            // The offset spreads the coins over 0.3 to 0.7 units above the character: r = -0.1
            // puts one 0.4 above.
            const float r = engine::Random::Float(-0.2f, 0.2f);
            engine::Instantiate(*coin, position + engine::Vector3(0, 0.5f + r, 0), engine::Quaternion::Identity(),
                                parent);
        }
    }
    engine::Destroy(Owner());
}
