/*
 * Keeps a whole-number hit-point count and mirrors it on an optional bar. Filling it sets the bar
 * at once, while damage and healing go through ShowValueOnBar. Only ApplyDamage raises the events.
 */
#include "actors/HealthController.h"

#include "engine/core/Math.h"
#include "engine/scene/Fields.h"
#include "common/AbstractProgressBar.h"

#include <algorithm>

void HealthController::Reflect(engine::Fields& f)
{
    f("_maxHP", _maxHP)("_healthBar", _healthBar);
}

void HealthController::SetMaxHealth(int maxHealth)
{
    _maxHP = maxHealth;
    SetMaxHealth();
}

float HealthController::Percent() const
{
    // Avoids dividing by a maximum of zero.
    if (_maxHP <= 0) {
        return 0;
    }
    return engine::Math::Clamp01(static_cast<float>(_currentHP) / static_cast<float>(_maxHP));
}

void HealthController::Init()
{
    SetMaxHealth();
}

void HealthController::Reset()
{
    SetMaxHealth();
}

void HealthController::SetMaxHealth()
{
    _currentHP = _maxHP;
    BarSetImmediately(1.0f);
    BarHide(true);
}

void HealthController::SetHalfHealth()
{
    // Whole-number division: a maximum of 25 gives 12 hit points.
    _currentHP = _maxHP / 2;
    BarSetImmediately(0.5f);
    BarShow();
}

void HealthController::ShowHealthBar()
{
    BarShow();
}

bool HealthController::ApplyDamage(int damageHP)
{
    // Blows on a dead owner raise no events. Damage that arrives before the first fill, with the
    // count still 0, ends here too.
    if (_currentHP <= 0) {
        return true;
    }
    // A negative damage must not lift the hit points above the maximum.
    _currentHP = std::clamp(_currentHP - damageHP, 0, std::max(_maxHP, _currentHP));
    ShowValueOnBar();
    // Damage listeners run before death listeners and already see the new value: 30 hit points hit
    // for 50 read 0.
    GetDamageEvent.Raise();
    // Read again after the listeners, so one that refills the hit points cancels the death.
    if (_currentHP != 0) {
        return false;
    }
    BarHide(false);
    GetKilledEvent.Raise();
    return true;
}

bool HealthController::Heal(int healHP)
{
    if (_currentHP >= _maxHP) {
        return false;
    }
    // With a maximum of 100, healing 95 by 10 stops at 100, hides the bar and returns false.
    _currentHP = std::min(_maxHP, _currentHP + healHP);
    ShowValueOnBar();
    if (_currentHP < _maxHP) {
        return true;
    }
    BarHide(false);
    return false;
}

TeskWorks::AbstractProgressBar* HealthController::HealthBar() const
{
    return _healthBar.Get();
}

void HealthController::ShowValueOnBar()
{
    if (_healthBar) {
        BarSetValue(static_cast<float>(_currentHP) / static_cast<float>(_maxHP));
        BarShow();
    }
}

void HealthController::BarSetValue(float value)
{
    if (auto* bar = _healthBar.Get()) {
        bar->SetValue(value);
    }
}

void HealthController::BarSetImmediately(float value)
{
    if (auto* bar = _healthBar.Get()) {
        bar->SetValueImmediately(value);
    }
}

void HealthController::BarShow()
{
    if (auto* bar = _healthBar.Get()) {
        bar->Show();
    }
}

void HealthController::BarHide(bool withoutAnimation)
{
    if (auto* bar = _healthBar.Get()) {
        bar->Hide(withoutAnimation);
    }
}
