#pragma once
// HealthController: hit points with a damage event and a death event, and the health
// bar that shows them. Characters and the tower each carry one.
//
// Authored fields: "_maxHP" (int), "_healthBar" (a reference to the bar component, or
// null for no bar). The current hit points start at 0; Init / Reset / SetMaxHealth fill
// them.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace TeskWorks {
class AbstractProgressBar;
}

class HealthController : public engine::Component {
public:
    // Raised after the hit points went down (also by the blow that kills).
    engine::Event<> GetDamageEvent;
    // Raised once the hit points reached 0.
    engine::Event<> GetKilledEvent;

    // The authored fields (see the header comment).
    void Reflect(engine::Fields& f) override;

    // The maximum hit points. Setting it also fills the current hit points to it.
    int MaxHealth() const { return _maxHP; }
    void SetMaxHealth(int maxHealth);
    // The current hit points.
    int CurrentHealth() const { return _currentHP; }
    // Current equals maximum.
    bool HasFullHealth() const { return _currentHP == _maxHP; }
    // Current is 0.
    bool HasBeenKilled() const { return _currentHP == 0; }
    // Current / maximum, clamped to [0, 1] (0 when the maximum is 0 or less).
    float Percent() const;

    // Both fill the hit points (SetMaxHealth()).
    void Init();
    void Reset();
    // Current = maximum; the bar (if any) is set to full at once and hidden without animation.
    void SetMaxHealth();
    // Current = maximum / 2; the bar is set to half at once and shown.
    void SetHalfHealth();
    // Shows the bar, if there is one.
    void ShowHealthBar();

    // Takes `damageHP` hit points (not below 0). Returns true when the owner is dead
    // (already, or by this blow); raises GetDamageEvent and, at 0, GetKilledEvent.
    bool ApplyDamage(int damageHP);
    // Adds hit points up to the maximum. Returns true while still below the maximum.
    bool Heal(int healHP);

    // The bar, or nullptr.
    TeskWorks::AbstractProgressBar* HealthBar() const;

private:
    void ShowValueOnBar();
    // The bar operations; each does nothing without a bar.
    void BarSetValue(float value);
    void BarSetImmediately(float value);
    void BarShow();
    void BarHide(bool withoutAnimation);

    engine::Ref<TeskWorks::AbstractProgressBar> _healthBar;
    int _maxHP = 100;
    int _currentHP = 0;
};
