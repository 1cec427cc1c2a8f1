/*
 * Takes a collected object out of the physics world and tweens it to its HUD counter, where it is
 * counted. Collect prepares the object and starts the flight; Finish does the counting, raises the
 * events and destroys the object. When the camera or the counter is absent, Collect calls Finish
 * itself, so the coin is still counted.
 */
#include "interaction/CollectibleHUDCollector.h"

#include "common/GameSignals.h"
#include "common/IScoreCounterGroup.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "interaction/CameraProjector.h"
#include "interaction/CoinManager.h"

void CollectibleHUDCollector::Reflect(engine::Fields& f)
{
    f("type", type)("_collider", _collider)("_newScale", _newScale);
}

void CollectibleHUDCollector::OnStart()
{
    TakeSingletons();
}

void CollectibleHUDCollector::TakeSingletons()
{
    // Fills only empty references, so it can be called from both OnStart and Collect.
    if (!_cameraProjector) {
        _cameraProjector = engine::Ref<CameraProjector>(CameraProjector::Instance());
    }
    if (!_scoreGroupUIController) {
        _scoreGroupUIController = engine::Ref<IScoreCounterGroup>(GetRuntime().FindFirst<IScoreCounterGroup>());
    }
}

void CollectibleHUDCollector::Collect()
{
    // A second call during the flight would start another sequence and count the object twice.
    if (_isFlying) {
        return;
    }
    _isFlying = true;
    // A collect in the frame the object appeared comes before its first frame.
    TakeSingletons();
    if (engine::Collider2D* collider = _collider.Get()) {
        collider->SetEnabled(false);
    }
    // The tween alone moves the object from here on: a body would keep falling under it.
    if (auto* body = GetComponent<engine::RigidBody2D>()) {
        body->SetVelocity(engine::Vector2::Zero());
        body->SetAngularVelocity(0.0f);
        body->SetKinematic(true);
    }

    CameraProjector* projector = _cameraProjector.Get();
    IScoreCounterGroup* group = _scoreGroupUIController.Get();
    engine::Transform* cameraTransform = projector != nullptr ? projector->CameraTransform() : nullptr;
    engine::Transform* counter = group != nullptr ? group->GetScoreTransform(type) : nullptr;
    if (cameraTransform == nullptr || counter == nullptr) {
        engine::Log::Warning("CollectibleHUDCollector '{}' has no {} to fly to; counted at once", Owner().Path(),
                             cameraTransform == nullptr ? "camera" : "counter");
        Finish();
        return;
    }

    engine::Transform& t = GetTransform();
    // Must come before the tween starts: the target is in the camera's local space, and as a child
    // the object keeps its course while the camera moves.
    t.SetParent(cameraTransform, true);
    // The counter's position is used as a screen point, and it is read once, so a counter that
    // moves during the flight is not followed.
    const engine::Vector3 target = projector->ConvertMousePositionToCameraSpace(counter->Position(), TargetDistance);
    engine::Tweens::NewSequence()
        .Append(engine::TweenLocalMove(t, target, FlightDuration).SetEase(engine::Ease::OutCubic))
        .Join(engine::TweenScale(t, _newScale, FlightDuration).SetEase(engine::Ease::OutCubic))
        .OnComplete([this] { Finish(); })
        .SetTarget(Owner());
}

void CollectibleHUDCollector::Finish()
{
    // The balance grows on arrival, not when Collect is called.
    if (CoinManager* coins = CoinManager::Instance()) {
        coins->AddCoin(1);
    }
    GameSignals::Current().CoinCollectedEvent.Raise();
    CollectedFinishedEvent.Raise();
    // Comes last, because the listeners of the events above may still need the object.
    engine::Destroy(Owner());
}
