#include "actors/HealthController.h"

#include "engine/scene/Fields.h"

void HealthController::Reflect(engine::Fields& f) { f("_maxHP", _maxHP); }
void HealthController::SetMaxHealth(int maxHealth)
{
    _maxHP = maxHealth;
    SetMaxHealth();
}
float HealthController::Percent() const { return 0; }
void HealthController::Init() { SetMaxHealth(); }
void HealthController::Reset() { SetMaxHealth(); }
void HealthController::SetMaxHealth() { _currentHP = _maxHP; }
void HealthController::SetHalfHealth() {}
void HealthController::ShowHealthBar() {}
bool HealthController::ApplyDamage(int) { return false; }
bool HealthController::Heal(int) { return false; }
TeskWorks::AbstractProgressBar* HealthController::HealthBar() const { return nullptr; }
void HealthController::ShowValueOnBar() {}
