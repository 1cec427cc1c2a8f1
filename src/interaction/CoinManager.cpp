/*
 * Keeps the coin balance within 0 and the 64-bit maximum when spending, and passes each accepted
 * change through OnBalanceChanged. The HUD group is looked up at creation and again whenever the
 * ref is empty.
 */
#include "interaction/CoinManager.h"

#include "common/IScoreCounterGroup.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"
#include "interaction/HudNumberText.h"

#include <algorithm>
#include <limits>
#include <string>

namespace {
using Count = std::int64_t;

// a + b, held at the limits of the 64-bit count instead of overflowing.
Count SaturatingAdd(Count a, Count b)
{
    Count sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // A sum overflows only when both operands have the same sign, so the sign of b tells which
        // limit was crossed.
        return b > 0 ? std::numeric_limits<Count>::max() : std::numeric_limits<Count>::min();
    }
    return sum;
}
}  // namespace

void CoinManager::ReflectFields(engine::Fields& f)
{
    f.Persisted("_coinsCount", _coinsCount);
    f.Method("AddTenCoins", [this] { AddCoin(10); });
}

void CoinManager::OnCreate()
{
    Singleton<CoinManager>::OnCreate();
    _scoureGroupUIController = engine::Ref<IScoreCounterGroup>(GetRuntime().FindFirst<IScoreCounterGroup>());
}

void CoinManager::OnStart()
{
    ShowBalance();
}

void CoinManager::AddCoin(std::int64_t amount)
{
    _coinsCount = SaturatingAdd(_coinsCount, amount);
    OnBalanceChanged();
}

bool CoinManager::CanSpendCoin(std::int64_t amount) const
{
    return amount >= 0 && _coinsCount >= amount;
}

void CoinManager::SpendCoint(std::int64_t amount)
{
    if (amount < 0) {
        engine::Log::Warning("CoinManager: a spending of {} coins is refused; spending never adds coins", amount);
        return;
    }
    // Negating is free of overflow because negative amounts have returned above. Spending 8 from 5
    // gives -3, which becomes 0.
    _coinsCount = std::max<Count>(SaturatingAdd(_coinsCount, -amount), 0);
    OnBalanceChanged();
}

void CoinManager::OnBalanceChanged()
{
    // The event comes last, so listeners run after the counter is updated and the save has been
    // requested.
    ShowBalance();
    Save(true);
    CoinAmountChangedEvent.Raise();
}

void CoinManager::ShowBalance()
{
    if (!_scoureGroupUIController) {
        // The HUD may be created after the balance; look again.
        _scoureGroupUIController = engine::Ref<IScoreCounterGroup>(GetRuntime().FindFirst<IScoreCounterGroup>());
    }
    if (IScoreCounterGroup* group = _scoureGroupUIController.Get()) {
        group->SetScoreText(ScoreType::Coin, HudNumberText(_coinsCount, PlainBalanceBelow));
    }
}
