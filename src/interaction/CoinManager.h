#pragma once
// CoinManager: the coin balance. Coins that reach the HUD add to it, turret slots spend
// it. The balance is shown in the HUD's coin counter (abbreviated from 100000) and kept in
// the preference store as the state "_coinsCount" (a signed 64-bit count) under the key of
// the component's serialization settings; every change is written and flushed at once,
// so a killed process keeps the last balance.
//
// The object needs a SerializationEventsCaller for the stored balance to load at the
// creation step.

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/persistence/SerializableComponent.h"

#include <cstdint>

class IScoreCounterGroup;

class CoinManager : public TeskWorks::Serialization::SerializableComponent<Singleton<CoinManager>> {
public:
    // The counter shows the balance in plain digits below this, abbreviated from it on
    // ("100K"), so the largest balance fits the counter's plate.
    static constexpr std::int64_t PlainBalanceBelow = 100'000;

    // Raised after every change of the balance.
    engine::Event<> CoinAmountChangedEvent;

    // The balance.
    std::int64_t CoinsCount() const { return _coinsCount; }
    // Adds `amount` (the sum stops at the largest 64-bit count), shows the balance,
    // saves it with a flush and raises CoinAmountChangedEvent.
    void AddCoin(std::int64_t amount);
    // True when `amount` is not negative and the balance is at least `amount`.
    bool CanSpendCoin(std::int64_t amount) const;
    // Takes `amount` off the balance, never below 0 (callers ask CanSpendCoin first),
    // then shows, saves and notifies as AddCoin does. A negative amount is refused with a
    // warning: spending never adds.
    void SpendCoint(std::int64_t amount);

    // Registers as the instance and takes the HUD's counter group.
    void OnCreate() override;
    // Shows the (loaded) balance in the coin counter.
    void OnStart() override;

protected:
    void ReflectFields(engine::Fields& f) override;

private:
    void OnBalanceChanged();
    void ShowBalance();

    std::int64_t _coinsCount = 0;
    engine::Ref<IScoreCounterGroup> _scoureGroupUIController;
};
