#pragma once
// Slider: a value in [min, max] shown by a fill and a handle. SetValue clamps (and rounds
// with `_wholeNumbers`) and raises ValueChangedEvent(value) when the value changes;
// pressing or dragging on the slider sets the value from the pointer's place along it.
//
// `_fillRect` stretches from the start to the value (its anchors are set); `_handleRect`
// sits at the value. Both are optional RectLayouts below the slider.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectLayout;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    Event<float> ValueChangedEvent;

    // The value; SetValue clamps and notifies on a change, SetValueWithoutNotify only clamps.
    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The range.
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    // Changing the range clamps the value into it (notifying when it changes).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    // Whole numbers only (the value is rounded at once).
    void SetWholeNumbers(bool wholeNumbers)
    {
        _wholeNumbers = wholeNumbers;
        SetValue(_value);
    }
    // The value as a fraction of the range (0 when the range is empty).
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnPointerDown(Vector2 screen) override;
    void OnPointerDrag(Vector2 screen) override;
    void Reflect(Fields& f) override;
    void OnCreate() override;

private:
    float ClampValue(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromScreen(Vector2 screen);

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    bool _wholeNumbers = false;
    float _value = 0.0f;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectLayout> _fillRect;
    Ref<RectLayout> _handleRect;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::SliderDirection, {"LeftToRight", engine::SliderDirection::LeftToRight},
                  {"RightToLeft", engine::SliderDirection::RightToLeft},
                  {"BottomToTop", engine::SliderDirection::BottomToTop},
                  {"TopToBottom", engine::SliderDirection::TopToBottom});
