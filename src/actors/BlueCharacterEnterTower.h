#pragma once
// BlueCharacterEnterTower: a friendly character that reaches the end of its path is
// saved. The tower sets off its fireworks, the friendly-character marks are told
// (GameSignals::BlueCharacterSavedEvent), five coins appear above the character and the
// character goes. A saved character is not a killed one: Enemy::KilledEvent is not raised,
// and nothing hurts it any more; a dead character is never saved.
//
// Authored fields: "_blueCharacterMovement" (the character's walker), "_coinTemplate".

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class ObjectTemplate;
}

class BlueCharacterMovement;

class BlueCharacterEnterTower : public engine::Component {
public:
    // Coins dropped by a saved character.
    static constexpr int kCoinCount = 5;

    void Reflect(engine::Fields& f) override;
    // Listens to the walker's EnterTowerEvent.
    void OnStart() override;
    void OnDestroy() override;

    // The character is saved (once, unless it is dead).
    void OnEnterTower();

private:
    engine::Ref<BlueCharacterMovement> _blueCharacterMovement;
    engine::Ref<engine::ObjectTemplate> _coinTemplate;
};
