/*
 * Moves one slider to a progress value, directly or through a tween that is created on the first
 * animated call and then reused with new end points. Reset discards that tween, so the next
 * animated call builds a fresh one.
 */
#include "hud/LevelProgressController.h"

#include "engine/scene/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"

void LevelProgressController::Reflect(engine::Fields& f)
{
    f("_levelSlider", _levelSlider);
}

void LevelProgressController::SetProgress(float progress, bool isWithAnimation)
{
    engine::Slider* slider = _levelSlider.Get();
    if (slider == nullptr) {
        return;
    }
    if (!isWithAnimation) {
        slider->SetValue(progress);
        return;
    }
    if (!_slideTween.IsActive()) {
        engine::Ref<engine::Slider> target(slider);
        _slideTween = engine::Tweens::To<float>([target] { return target ? target->Value() : 0.0f; },
                                                [target](float v) {
                                                    if (target) target->SetValue(v);
                                                },
                                                progress, AnimationDuration)
                          .SetAutoKill(false)
                          .SetTarget(*slider);
        return;
    }
    _slideTween.Play();
    // Starts from where the slider stands: at 0.3 with a new goal of 0.8, it covers that 0.5 in
    // the full AnimationDuration, however far the previous run had got.
    _slideTween.ChangeValues(slider->Value(), progress, AnimationDuration);
    _slideTween.Restart();
}

void LevelProgressController::Reset()
{
    _slideTween.Kill(false);
    // The empty handle sends the next animated call to the branch that creates a tween.
    _slideTween = engine::TweenOf<float>();
    if (engine::Slider* slider = _levelSlider.Get()) {
        slider->SetValue(0.0f);
    }
}

float LevelProgressController::GetProgress() const
{
    const engine::Slider* slider = _levelSlider.Get();
    return slider != nullptr ? slider->Value() : 0.0f;
}
