#pragma once
// LevelProgressController: a level progress bar — a slider from 0 to 1, set at once or
// animated over 0.5 s with one reusable tween.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenOf.h"

namespace engine {
class Slider;
}

class LevelProgressController : public engine::Component {
public:
    // Length of an animated change.
    static constexpr float AnimationDuration = 0.5f;

    // Sets the slider to `progress`, at once or animated.
    void SetProgress(float progress, bool isWithAnimation);
    // Stops the animation and sets the slider to 0.
    void Reset();
    // The slider's value (0 without a slider).
    float GetProgress() const;

    void Reflect(engine::Fields& f) override;

private:
    engine::Ref<engine::Slider> _levelSlider;
    engine::TweenOf<float> _slideTween;
};
