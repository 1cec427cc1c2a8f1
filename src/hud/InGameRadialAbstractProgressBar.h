#pragma once
// InGameRadialAbstractProgressBar: a radial bar in the level, drawn by its material's
// "_Arc2" property (degrees of the ring left empty: (1 - value) × 360). Showing lifts it
// by `_moveUpAmount` and scales it to `_scaleUpFactor`.

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "common/AbstractProgressBar.h"

namespace engine {
class Material;
class SpriteRenderer;
}  // namespace engine

namespace TeskWorks {

class InGameRadialAbstractProgressBar : public AbstractProgressBar {
public:
    // The property number of "_Arc2".
    static int Arc2PropertyIn();

    void SetValue(float value) override;
    void SetValueImmediately(float value) override;
    float GetValue() const override { return _currentValue; }
    engine::Tween Show() override;
    engine::Tween Hide(bool withoutAnimation) override;
    void Reset() override { SetValueImmediately(0); }
    // Degrees left empty for the current value.
    float CalculateProgressAngle() const;

    void Reflect(engine::Fields& f) override;
    void OnCreate() override;

private:
    engine::Ref<engine::SpriteRenderer> _progressBar;
    float _fillSpeed = 360.0f;
    float _moveUpAmount = 1.0f;
    float _scaleUpFactor = 1.0f;
    float _showDuration = 0.15f;
    bool _hideAtStart = false;
    float _currentValue = 0.0f;
    engine::Ref<engine::Material> _progressBarMaterial;
    engine::Vector3 _initialLocalPosition;
};

}  // namespace TeskWorks
