/*
 * Drives a bar made of two sliders, where each change sets one slider at once and lets the other
 * follow through a delayed tween. The direction of the change decides which one leads, and
 * `_currentValue` holds the value that the next change is compared with. Value tweens are bound to
 * their slider and show or hide tweens to the transform, so either kind can be stopped without
 * touching the other. Starting a new movement first kills the old one on the same target.
 */
#include "hud/InGameLinearAbstractProgressBar.h"

#include "engine/core/Math.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"

using engine::Vector3;

namespace TeskWorks {

void InGameLinearAbstractProgressBar::Reflect(engine::Fields& f)
{
    f("_backSlider", _backSlider)("_frontSlider", _frontSlider)("_fillSpeed", _fillSpeed)(
        "_backSliderDelay", _backSliderDelay)("_showDuration", _showDuration)("_useOneLayer", _useOneLayer)(
        "_hideAtStart", _hideAtStart)("_currentValue", _currentValue);
}

void InGameLinearAbstractProgressBar::OnCreate()
{
    if (_hideAtStart) {
        Hide(true);
    }
    // In one-layer mode the back slider's object is switched off, because SetValue then moves the
    // front slider alone and the back one would show an outdated value.
    if (engine::Slider* back = _backSlider.Get()) {
        back->Owner().SetActive(!_useOneLayer);
    }
    SetValueImmediately(_currentValue);
}

void InGameLinearAbstractProgressBar::SetValueImmediately(float value)
{
    _currentValue = engine::Math::Clamp01(value);
    for (engine::Slider* slider : {_backSlider.Get(), _frontSlider.Get()}) {
        if (slider != nullptr) {
            // A tween left running would write its own value over this one on its next step.
            engine::Tweens::KillTarget(*slider, false);
            slider->SetValue(_currentValue);
        }
    }
}

void InGameLinearAbstractProgressBar::SetValue(float value)
{
    engine::Slider* back = _backSlider.Get();
    engine::Slider* front = _frontSlider.Get();
    if (_useOneLayer) {
        if (front != nullptr) {
            AnimateSlider(*front, value, 0.0f);
        }
    } else if (_currentValue < value) {
        // Rising: the back layer jumps ahead, the front one catches up.
        if (back != nullptr) {
            // Example with the default settings: going from 0.4 to 0.7 puts the back slider at 0.7
            // at once; the front one waits 0.4 s and then needs 0.3 s at 1 unit per second.
            engine::Tweens::KillTarget(*back, false);
            back->SetValue(value);
        }
        if (front != nullptr) {
            AnimateSlider(*front, value, _backSliderDelay);
        }
    } else {
        // Falling or staying: the front layer drops, the back one follows.
        if (front != nullptr) {
            engine::Tweens::KillTarget(*front, false);
            front->SetValue(value);
        }
        if (back != nullptr) {
            AnimateSlider(*back, value, _backSliderDelay);
        }
    }
    // Stored only after the comparison above, which needs the old value. It is the goal and not
    // the position on screen, so GetValue already returns the new value while a slider is still
    // moving.
    _currentValue = engine::Math::Clamp01(value);
}

void InGameLinearAbstractProgressBar::AnimateSlider(engine::Slider& slider, float value, float delay)
{
    engine::Tweens::KillTarget(slider, false);
    engine::Ref<engine::Slider> target(&slider);
    // The start value is read through the getter, so an interrupted animation goes on from where
    // the slider stands. Both lambdas hold a Ref and test it on each call instead of relying on a
    // bare slider pointer.
    engine::Tweens::To<float>([target] { return target ? target->Value() : 0.0f; },
                              [target](float v) {
                                  if (target) target->SetValue(v);
                              },
                              value, _fillSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay)
        .SetTarget(slider);
}

engine::Tween InGameLinearAbstractProgressBar::Show()
{
    Owner().SetActive(true);
    // A hide still running would deactivate the bar when it completes.
    engine::Tweens::KillTarget(GetTransform(), false);
    return engine::TweenScale(GetTransform(), Vector3(1, 1, 1), _showDuration).SetEase(engine::Ease::OutBack);
}

engine::Tween InGameLinearAbstractProgressBar::Hide(bool withoutAnimation)
{
    engine::Tweens::KillTarget(GetTransform(), false);
    if (withoutAnimation) {
        Owner().SetActive(false);
        // With the scale at zero, the next Show grows the bar from nothing.
        GetTransform().SetLocalScale(Vector3(0, 0, 0));
        return engine::Tween();
    }
    engine::Ref<engine::SceneObject> self(&Owner());
    // The object stays active until the shrinking is over; switching it off earlier would cut the
    // animation short.
    return engine::TweenScale(GetTransform(), Vector3(0, 0, 0), _showDuration).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

}  // namespace TeskWorks
