/*
 * Sells one turret per slot and keeps the slot's look in step with the coin balance. OnStart
 * subscribes Refresh to the balance event and calls it once by hand, so the look is right before
 * the first change. Refresh picks the look and starts or stops the pulse, while OnPointerPress
 * checks the balance for itself and ends by destroying the slot.
 */
#include "interaction/TurretSlot.h"

#include "common/GameSignals.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "interaction/CoinManager.h"

#include <string>

namespace {
// Held by the runtime and not by a slot, because a slot destroys itself on purchase and the count
// has to outlive it.
struct PurchaseCount {
    int bought = 0;
};

// Switches the whole object that carries the renderer, not just the picture; an unset reference is
// skipped.
void SetShown(const engine::Ref<engine::SpriteRenderer>& look, bool shown)
{
    if (engine::SpriteRenderer* renderer = look.Get()) {
        renderer->Owner().SetActive(shown);
    }
}
}  // namespace

void TurretSlot::Reflect(engine::Fields& f)
{
    f("_turretTemplate", _turretTemplate)("_coinPriceText", _coinPriceText);
    f("_button", _button)("_grayButton", _grayButton)("_coinPrice", _coinPrice);
}

int TurretSlot::BoughtCount()
{
    return engine::Runtime::Current().ClassState<PurchaseCount>().bought;
}

void TurretSlot::OnStart()
{
    _coinManager = engine::Ref<CoinManager>(CoinManager::Instance());
    if (CoinManager* coins = _coinManager.Get()) {
        coins->CoinAmountChangedEvent.Subscribe(this, &TurretSlot::Refresh);
    } else {
        engine::Log::Warning("TurretSlot '{}' finds no CoinManager", Owner().Path());
    }
    if (engine::TextLabel* price = _coinPriceText.Get()) {
        price->SetText(std::to_string(_coinPrice));
    }
    Refresh();
}

void TurretSlot::OnDestroy()
{
    // The manager may be gone before the slot, in which case there is nothing left to unsubscribe
    // from.
    if (CoinManager* coins = _coinManager.Get()) {
        coins->CoinAmountChangedEvent.Unsubscribe(this, &TurretSlot::Refresh);
    }
}

void TurretSlot::Refresh()
{
    const CoinManager* coins = _coinManager.Get();
    if (coins != nullptr && coins->CanSpendCoin(_coinPrice)) {
        SetShown(_button, true);
        SetShown(_grayButton, false);
        StartAnimating();
    } else {
        SetShown(_button, false);
        SetShown(_grayButton, true);
        StopAnimating();
    }
}

void TurretSlot::StartAnimating()
{
    // Refresh runs on each balance change; without this guard every coin gained would restart the
    // pulse from scale 1.
    if (_isPlayingAnim) {
        return;
    }
    _isPlayingAnim = true;
    _scaleAnim.Kill(false);
    GetTransform().SetLocalScale(engine::Vector3::One());
    // With -1 the loops never end, and Yoyo reverses every second one: 1 to 1.1 in 0.8 s, then
    // back to 1 in the next 0.8 s.
    _scaleAnim = engine::TweenScale(GetTransform(), PulseScale, PulseDuration)
                     .SetEase(engine::Ease::InOutSine)
                     .SetLoops(-1, engine::LoopType::Yoyo);
}

void TurretSlot::StopAnimating()
{
    _scaleAnim.Kill(false);
    // The killed pulse can leave any scale between 1 and 1.1, so the resting size is set
    // explicitly.
    GetTransform().SetLocalScale(engine::Vector3::One());
    _isPlayingAnim = false;
}

void TurretSlot::OnPointerPress()
{
    // Falls back to the current instance when the stored reference is empty, as it is if OnStart
    // found no manager.
    CoinManager* coins = _coinManager ? _coinManager.Get() : CoinManager::Instance();
    if (coins == nullptr || !coins->CanSpendCoin(_coinPrice)) {
        engine::Log::Info("Not enough money");
        return;
    }
    const engine::ObjectTemplate* turret = _turretTemplate.Get();
    if (turret == nullptr) {
        // Checked before spending, so a broken slot never takes the player's coins.
        engine::Log::Warning("TurretSlot '{}' has no turret template", Owner().Path());
        return;
    }
    coins->SpendCoint(_coinPrice);
    engine::SceneObject& placed =
        engine::Instantiate(*turret, GetTransform().Position(), engine::Quaternion::Identity());
    placed.GetTransform().SetParent(Owner().Parent() != nullptr ? &Owner().Parent()->GetTransform() : nullptr, true);
    ++GetRuntime().ClassState<PurchaseCount>().bought;
    GameSignals::Current().TurretBoughtEvent.Raise();
    engine::Destroy(Owner());
}
