/*
 * Gathers scaled frame time and hands the whole sum to the manual tweens past the interval, so
 * zeroing it loses nothing.
 */
#include "toolkit/TweenManualUpdater.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tweens.h"

void TweenManualUpdater::Reflect(engine::Fields& f)
{
    f("_interval", _interval);
}

void TweenManualUpdater::OnFrame()
{
    if (_deltaTime > _interval) {
        engine::Tweens::ManualUpdate(_deltaTime, engine::Time::UnscaledDeltaTime());
        _deltaTime = 0;
    }
    _deltaTime += engine::Time::DeltaTime();
}
