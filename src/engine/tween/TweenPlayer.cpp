/*
 * Builds one tween from the reflected fields and keeps its handle in _tween. OnStart and the
 * reflected Play method both lead to Play, which replaces the previous tween. OnDisable ends it
 * where it stands.
 */
#include "engine/tween/TweenPlayer.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void TweenPlayer::Reflect(Fields& f)
{
    f("_property", _property)("_to", _to)("_duration", _duration)("_delay", _delay)("_loops", _loops);
    f("_loopType", _loopType)("_ease", _ease);
    f.Method("Play", [this] { Play(); });
}

void TweenPlayer::OnStart()
{
    Play();
}

void TweenPlayer::OnDisable()
{
    _tween.Kill(false);
}

void TweenPlayer::Play()
{
    // Killing without completing leaves the property at its present value, so the new tween
    // carries on from there, and the old one no longer writes to it.
    _tween.Kill(false);
    Transform& transform = GetTransform();
    switch (_property) {
    case Property::Scale:
        _tween = TweenScale(transform, _to, _duration);
        break;
    case Property::LocalPosition:
        _tween = TweenLocalMove(transform, _to, _duration);
        break;
    case Property::LocalRotation:
        _tween = TweenLocalRotate(transform, _to, _duration);
        break;
    case Property::CanvasAlpha: {
        auto* group = GetComponent<CanvasGroup>();
        if (group == nullptr) {
            Log::Warning("TweenPlayer on '{}': CanvasAlpha needs a CanvasGroup on the object", Owner().Path());
            return;
        }
        _tween = TweenAlpha(*group, _to.x, _duration);
        break;
    }
    }
    // Shared by every case above. The default _loops of 0 becomes one loop in SetLoops.
    _tween.SetDelay(_delay).SetEase(_ease).SetLoops(_loops, _loopType);
}

}  // namespace engine
