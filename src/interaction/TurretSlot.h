#pragma once
// TurretSlot: a place where the player may buy a turret. It shows its price, pulses while
// the balance covers the price and turns grey while it does not (checked on every change
// of the balance). A pointer press on its collider buys it — whatever the level's state:
// the price is spent, a turret takes the slot's place under the slot's parent and the slot
// goes away. Without enough coins the press only logs "Not enough money".
//
// Authored fields: "_turretTemplate", "_coinPriceText", "_button" (the affordable look),
// "_grayButton" (the unaffordable look), "_coinPrice".

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class ObjectTemplate;
class SpriteRenderer;
class TextLabel;
}  // namespace engine
class CoinManager;

class TurretSlot : public engine::Component {
public:
    // The pulse: a scale to PulseScale and back, each way PulseDuration seconds.
    static constexpr float PulseScale = 1.1f;
    static constexpr float PulseDuration = 0.8f;

    void Reflect(engine::Fields& f) override;
    // Takes the coin manager, follows its balance, shows the price and the current look.
    void OnStart() override;
    // Stops following the balance.
    void OnDestroy() override;
    // The purchase.
    void OnPointerPress() override;

    // Shows the affordable look and pulses, or the grey look at scale 1, by the balance.
    void Refresh();
    // Starts the pulse unless it runs.
    void StartAnimating();

    int CoinPrice() const { return _coinPrice; }
    bool IsPlayingAnim() const { return _isPlayingAnim; }
    // Slots bought in this runtime so far.
    static int BoughtCount();

private:
    void StopAnimating();

    engine::Ref<engine::ObjectTemplate> _turretTemplate;
    engine::Ref<engine::TextLabel> _coinPriceText;
    engine::Ref<engine::SpriteRenderer> _button;
    engine::Ref<engine::SpriteRenderer> _grayButton;
    int _coinPrice = 50;
    engine::Ref<CoinManager> _coinManager;
    engine::Tween _scaleAnim;
    bool _isPlayingAnim = false;
};
