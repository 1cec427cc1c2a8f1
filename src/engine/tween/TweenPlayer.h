#pragma once
// TweenPlayer: a tween authored in a template. Before its first frame it tweens one
// property of its own object to `_to` — scale, local position, local rotation (Euler
// degrees) or, with a CanvasGroup on the object, its alpha (`_to.x`) — with the given
// duration, delay, easing and loops. Destroying or deactivating the object ends it.
//
//   {"type": "TweenPlayer", "fields": {"_property": "Scale", "_to": [1.04, 1.04, 1],
//    "_duration": 0.8, "_loops": -1, "_loopType": "Yoyo", "_ease": "InOutSine"}}

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenEnums.h"

namespace engine {

class TweenPlayer : public Component {
public:
    enum class Property { Scale, LocalPosition, LocalRotation, CanvasAlpha };

    void Reflect(Fields& f) override;
    void OnStart() override;
    void OnDisable() override;

    // Starts (again) from the object's current value.
    void Play();
    const Tween& Current() const { return _tween; }

private:
    Property _property = Property::Scale;
    Vector3 _to{1, 1, 1};
    float _duration = 1.0f;
    float _delay = 0.0f;
    int _loops = 0;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    Tween _tween;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TweenPlayer::Property, {"Scale", engine::TweenPlayer::Property::Scale},
                  {"LocalPosition", engine::TweenPlayer::Property::LocalPosition},
                  {"LocalRotation", engine::TweenPlayer::Property::LocalRotation},
                  {"CanvasAlpha", engine::TweenPlayer::Property::CanvasAlpha});
