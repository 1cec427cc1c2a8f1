/*
 * Shows a value as the open angle of a ring by writing one float property of the bar's material.
 * SetValue runs that property to its new angle with a tween bound to the material, while
 * SetValueImmediately writes it directly. Show and Hide move and scale the transform with a
 * sequence bound to it, so value changes and visibility changes do not stop each other. OnCreate
 * must come first, since it fetches the material and records the resting position that both Show
 * and Hide start their sums from.
 */
#include "hud/InGameRadialAbstractProgressBar.h"

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

namespace TeskWorks {

int InGameRadialAbstractProgressBar::Arc2PropertyIn()
{
    // The name is looked up on the first call only; later calls return the stored number.
    static const int id = engine::Material::PropertyToId("_Arc2");
    return id;
}

void InGameRadialAbstractProgressBar::Reflect(engine::Fields& f)
{
    f("_progressBar", _progressBar)("_fillSpeed", _fillSpeed)("_moveUpAmount", _moveUpAmount)(
        "_scaleUpFactor", _scaleUpFactor)("_showDuration", _showDuration)("_hideAtStart", _hideAtStart)("_currentValue",
                                                                                                        _currentValue);
}

void InGameRadialAbstractProgressBar::OnCreate()
{
    // Has to be read before Show or Hide below moves the transform, or the lifted position would
    // become the resting one.
    _initialLocalPosition = GetTransform().LocalPosition();
    if (engine::SpriteRenderer* bar = _progressBar.Get()) {
        _progressBarMaterial = engine::Ref<engine::Material>(&bar->OwnMaterial());
    }
    // Comes after the material is fetched; before that, the call would store the value without
    // drawing it.
    SetValueImmediately(_currentValue);
    if (_hideAtStart) {
        Hide(true);
    } else {
        Show();
    }
}

float InGameRadialAbstractProgressBar::CalculateProgressAngle() const
{
    // A value of 0.25 gives 0.75 × 360 = 270 degrees left empty; 1 gives 0, a closed ring.
    return (1.0f - _currentValue) * 360.0f;
}

void InGameRadialAbstractProgressBar::SetValue(float value)
{
    engine::Material* material = _progressBarMaterial.Get();
    if (material != nullptr) {
        engine::Tweens::KillTarget(*material, false);
    }
    // Set before the angle is computed, because CalculateProgressAngle reads this field. It is
    // also kept when there is no material, so GetValue still answers correctly.
    _currentValue = engine::Math::Clamp01(value);
    if (material == nullptr) {
        return;
    }
    // Bound to the material: the tween ends with it (it lives as long as its renderer).
    const engine::Ref<engine::Material> target = _progressBarMaterial;
    // The tween runs in degrees, so `_fillSpeed` is degrees per second. At 360, going from 0.25 to
    // 0.75 turns the property from 270 to 90, and those 180 degrees take 0.5 s.
    engine::Tweens::To<float>([target] { return target ? target->GetFloat(Arc2PropertyIn()) : 0.0f; },
                              [target](float arc) {
                                  if (target) target->SetFloat(Arc2PropertyIn(), arc);
                              },
                              CalculateProgressAngle(), _fillSpeed)
        .SetSpeedBased()
        .SetTarget(*material);
}

void InGameRadialAbstractProgressBar::SetValueImmediately(float value)
{
    _currentValue = engine::Math::Clamp01(value);
    if (engine::Material* material = _progressBarMaterial.Get()) {
        material->SetFloat(Arc2PropertyIn(), CalculateProgressAngle());
    }
}

engine::Tween InGameRadialAbstractProgressBar::Show()
{
    Owner().SetActive(true);
    engine::Transform& own = GetTransform();
    engine::Tweens::KillTarget(own, false);
    // Join runs the scaling alongside the move instead of after it. The target is set on the whole
    // sequence so that KillTarget on the transform in a later Show or Hide finds it.
    return engine::Tweens::NewSequence()
        .Append(engine::TweenLocalMove(own, _initialLocalPosition + Vector3(0, _moveUpAmount, 0), _showDuration)
                    .SetEase(engine::Ease::OutBack))
        .Join(engine::TweenScale(own, _scaleUpFactor, _showDuration).SetEase(engine::Ease::OutBack))
        .SetTarget(own);
}

engine::Tween InGameRadialAbstractProgressBar::Hide(bool withoutAnimation)
{
    engine::Transform& own = GetTransform();
    engine::Tweens::KillTarget(own, false);
    if (withoutAnimation) {
        Owner().SetActive(false);
        own.SetLocalScale(Vector3(0, 0, 0));
        // Undoes the lift of an earlier Show, as the animated branch does with its move.
        own.SetLocalPosition(_initialLocalPosition);
        return engine::Tween();
    }
    engine::Ref<engine::SceneObject> self(&Owner());
    return engine::Tweens::NewSequence()
        .Append(engine::TweenLocalMove(own, _initialLocalPosition, _showDuration).SetEase(engine::Ease::InBack))
        .Join(engine::TweenScale(own, 0.0f, _showDuration).SetEase(engine::Ease::InBack))
        .OnComplete([self] {
            // Runs only on completion. Show kills this sequence without completing it, so a bar
            // shown again halfway through stays active.
            if (self) self->SetActive(false);
        })
        .SetTarget(own);
}

}  // namespace TeskWorks
