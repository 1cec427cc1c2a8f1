/*
 * Passes attacks to the health controller and reacts to the events that come back. GetDamage calls
 * ApplyDamage, which raises the damage event that picks a view and, at 0 hit points, the killed
 * event that collapses the tower. The subscriptions are made in OnStart, so damage dealt before it
 * changes no view.
 */
#include "actors/Tower.h"

#include "actors/EnemyTargetManager.h"
#include "actors/HealthController.h"
#include "common/GameSignals.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "toolkit/ListUtility.h"
#include "toolkit/ShakeableTransform.h"

void Tower::Reflect(engine::Fields& f)
{
    f("_healthController", _healthController)("_shakeableTransform", _shakeableTransform)("_views", _views);
    f("_destroyedView", _destroyedView)("_shine", _shine)("_dustParticle", _dustParticle)("_stoneParticle",
                                                                                          _stoneParticle);
    f("_fireworkParticles", _fireworkParticles);
}

void Tower::OnStart()
{
    HealthController* health = _healthController.Get();
    if (health != nullptr) {
        // Comes before ShowHealthBar, because filling the hit points hides the bar.
        health->Init();
    }
    if (EnemyTargetManager* targets = EnemyTargetManager::Instance()) {
        // Done even without a health controller, so attackers can still find the tower.
        targets->RegisterTarget(GetTransform());
        _targetManager = engine::Ref<EnemyTargetManager>(targets);
    }
    if (health == nullptr) {
        engine::Log::Warning("Tower '{}' has no health controller", Owner().Path());
        return;
    }
    health->ShowHealthBar();
    health->GetKilledEvent.Subscribe(this, &Tower::OnGetDestroyed);
    health->GetDamageEvent.Subscribe(this, &Tower::OnGetDamaged);
}

void Tower::OnDestroySpecific()
{
    // Uses the reference kept since OnStart, so the tower leaves the registry it joined, and
    // nothing happens if that manager is already gone.
    if (EnemyTargetManager* targets = _targetManager.Get()) {
        targets->UnregisterTarget(GetTransform());
    }
}

void Tower::GetDamage(int damageHP)
{
    // Raised for each attack, whether or not hit points are left to lose.
    GameSignals::Current().HitEvent.Raise();
    if (ShakeableTransform* shake = _shakeableTransform.Get()) {
        shake->AddMiddleTrauma();
    }
    if (HealthController* health = _healthController.Get()) {
        health->ApplyDamage(damageHP);
    }
}

void Tower::OnGetDamaged()
{
    const HealthController* health = _healthController.Get();
    const int n = static_cast<int>(_views.size());
    if (health == nullptr || n == 0) {
        return;
    }
    // Splits the lost share of health evenly over the views. With 3 views, 70% health gives 0.9
    // and view 0, 60% gives 1.2 and view 1, 30% gives 2.1 and view 2. At 0% the index is 3, which
    // matches no view, so all are switched off just before the collapse shows the ruin.
    const int index = static_cast<int>((1.0f - health->Percent()) * static_cast<float>(n));
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* view = _views[static_cast<std::size_t>(i)].Get();
        if (view == nullptr) {
            continue;
        }
        // Debris falls only when the stage changes; further damage within a stage finds its view
        // already active.
        if (i == index && !view->IsActiveSelf()) {
            RestartDebris();
        }
        view->SetActive(i == index);
    }
}

void Tower::OnGetDestroyed()
{
    // The collapse happens once, even if the hit points are refilled and run out again.
    if (_isDestroyed) {
        return;
    }
    RestartDebris();
    for (const auto& view : _views) {
        if (view) {
            view->SetActive(false);
        }
    }
    if (_destroyedView) {
        _destroyedView->SetActive(true);
    }
    if (_shine) {
        _shine->SetActive(false);
    }
    // Set before the signal, so listeners asking IsDestroyed get true.
    _isDestroyed = true;
    GameSignals::Current().WrongActionEvent.Raise();
}

void Tower::PlayFirework()
{
    // Reorders the member list itself; the order of these emitters carries no meaning elsewhere in
    // the class.
    TeskWorks::ListUtility::Shuffle(_fireworkParticles);
    TeskWorks::ListUtility::IterateWithInterval(_fireworkParticles, kFireworkInterval,
                                                [](const engine::Ref<engine::ParticleEmitter>& emitter) {
                                                    if (emitter) {
                                                        emitter->Restart();
                                                    }
                                                })
        .SetTarget(*this);
}

HealthController* Tower::GetHealthController() const
{
    return _healthController.Get();
}

int Tower::ActiveViewIndex() const
{
    for (std::size_t i = 0; i < _views.size(); ++i) {
        if (_views[i] && _views[i]->IsActiveSelf()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Tower::RestartDebris()
{
    if (_dustParticle) {
        _dustParticle->Restart();
    }
    if (_stoneParticle) {
        _stoneParticle->Restart();
    }
}
