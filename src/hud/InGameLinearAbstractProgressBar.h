#pragma once
// InGameLinearAbstractProgressBar: a two-layer linear bar. On a change the leading layer
// jumps and the trailing one follows after `_backSliderDelay` at `_fillSpeed` units per
// second, so the lag shows the change; with `_useOneLayer` only the front slider is used.
//
// Content: content/ui/health_bar.json is the characters' health bar, drawn in the level
// (sprites follow the sliders, see SliderSpriteFill; UprightFollower keeps it upright over
// a spinning body). Nest it under a character with {"instance": "ui/health_bar.json"} and
// point the health controller's "_healthBar" at the nested object by name
// ({"ref": "HealthBar"}); it starts hidden and full. Show() scales it to (1, 1, 1), so
// size it in the template, not with a scale override.

#include "engine/core/Ref.h"
#include "common/AbstractProgressBar.h"

namespace engine {
class Slider;
}

namespace TeskWorks {

class InGameLinearAbstractProgressBar : public AbstractProgressBar {
public:
    void SetValue(float value) override;
    void SetValueImmediately(float value) override;
    float GetValue() const override { return _currentValue; }
    engine::Tween Show() override;
    engine::Tween Hide(bool withoutAnimation) override;
    void Reset() override { SetValueImmediately(0); }

    void Reflect(engine::Fields& f) override;
    void OnCreate() override;

private:
    // Stops the slider's tweens and moves it to `value` at `_fillSpeed` after `delay`.
    void AnimateSlider(engine::Slider& slider, float value, float delay);

    engine::Ref<engine::Slider> _backSlider;
    engine::Ref<engine::Slider> _frontSlider;
    float _fillSpeed = 1.0f;
    float _backSliderDelay = 0.4f;
    float _showDuration = 0.3f;
    bool _useOneLayer = false;
    bool _hideAtStart = false;
    float _currentValue = 0.0f;
};

}  // namespace TeskWorks
