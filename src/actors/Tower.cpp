#include "actors/Tower.h"

#include "actors/HealthController.h"
#include "engine/scene/Fields.h"

void Tower::Reflect(engine::Fields&) {}
void Tower::OnStart() {}
void Tower::GetDamage(int) {}
void Tower::PlayFirework() {}
void Tower::OnGetDamaged() {}
void Tower::OnGetDestroyed() {}
HealthController* Tower::GetHealthController() const { return _healthController.Get(); }
int Tower::ActiveViewIndex() const { return -1; }
void Tower::OnDestroySpecific() {}
void Tower::RestartDebris() {}
