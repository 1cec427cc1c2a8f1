/*
 * Keeps one clamped value and mirrors it into the anchors of the fill and the handle. Setters and
 * pointer input end in Set, which clamps, stores, redraws and only then notifies. Pointer
 * positions first become a fraction along the area and then a value, the reverse of what
 * NormalizedValue and UpdateVisuals do.
 */
#include "engine/ui/Slider.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::Reflect(Fields& f)
{
    Selectable::Reflect(f);
    f("_minValue", _minValue)("_maxValue", _maxValue)("_wholeNumbers", _wholeNumbers)("_value", _value)(
        "_direction", _direction)("_fillRect", _fillRect)("_handleRect", _handleRect);
}

void Slider::OnCreate()
{
    Selectable::OnCreate();
    // The authored value may lie outside the range, so it is corrected before the first drawing;
    // no event is raised for this.
    _value = ClampValue(_value);
    UpdateVisuals();
}

float Slider::ClampValue(float value) const
{
    // The ends may be authored in either order, while std::clamp needs the lower bound first.
    const float lo = std::min(_minValue, _maxValue);
    const float hi = std::max(_minValue, _maxValue);
    // NaN would pass through the clamp and then differ from itself in Set, counting as a change on
    // each call.
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);
    if (_wholeNumbers) value = std::round(value);
    return value;
}

void Slider::Set(float value, bool notify)
{
    const float clamped = ClampValue(value);
    const bool changed = clamped != _value;
    _value = clamped;
    // Redrawn even when the value is the same, since a new minimum or maximum moves its fraction.
    UpdateVisuals();
    if (changed && notify) ValueChangedEvent.Raise(_value);
}

void Slider::SetValue(float value)
{
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

void Slider::SetMinValue(float value)
{
    _minValue = value;
    Set(_value, true);
}

void Slider::SetMaxValue(float value)
{
    _maxValue = value;
    Set(_value, true);
}

float Slider::NormalizedValue() const
{
    // An empty range would divide by zero below.
    if (_maxValue == _minValue) return 0.0f;
    // Also holds for a range that runs downwards: with minimum 10 and maximum 0, a value of 7.5
    // gives -2.5 / -10 = 0.25.
    return Math::Clamp01((_value - _minValue) / (_maxValue - _minValue));
}

void Slider::SetNormalizedValue(float fraction)
{
    SetValue(_minValue + (_maxValue - _minValue) * Math::Clamp01(fraction));
}

void Slider::UpdateVisuals()
{
    const float n = NormalizedValue();
    const bool horizontal = _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft;
    const bool reversed = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    if (RectLayout* fill = _fillRect.Get()) {
        // At n = 0.25 a normal fill spans 0 to 0.25 and a reversed one 0.75 to 1, so it grows from
        // the opposite end.
        const float from = reversed ? 1.0f - n : 0.0f;
        const float to = reversed ? 1.0f : n;
        if (horizontal) {
            fill->SetAnchors({from, 0.0f}, {to, 1.0f});
        } else {
            fill->SetAnchors({0.0f, from}, {1.0f, to});
        }
    }
    if (RectLayout* handle = _handleRect.Get()) {
        // Both anchors get the same place along the axis, which pins the handle to a point instead
        // of stretching it.
        const float at = reversed ? 1.0f - n : n;
        if (horizontal) {
            handle->SetAnchors({at, 0.0f}, {at, 1.0f});
        } else {
            handle->SetAnchors({0.0f, at}, {1.0f, at});
        }
    }
}

void Slider::SetFromScreen(Vector2 screen)
{
    // Measure along the area the fill (or handle) moves in, else the slider itself.
    const RectLayout* area = nullptr;
    for (const Ref<RectLayout>* part : {&_fillRect, &_handleRect}) {
        if (*part && (*part)->Owner().Parent() != nullptr) {
            area = (*part)->Owner().Parent()->GetComponent<RectLayout>();
            if (area != nullptr) break;
        }
    }
    if (area == nullptr) area = Owner().GetComponent<RectLayout>();
    if (area == nullptr) return;
    // The area's own depth is used because the screen point has none. Working in local space lets
    // the rectangle be compared without regard to where the area is placed.
    const Vector3 local = area->GetTransform().WorldToLocal({screen.x, screen.y, area->GetTransform().Position().z});
    const Rect r = area->LocalRect();
    const bool horizontal = _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft;
    const bool reversed = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    float n =
        horizontal ? Math::InverseLerp(r.x, r.x + r.width, local.x) : Math::InverseLerp(r.y, r.y + r.height, local.y);
    // Mirrors the flip in UpdateVisuals; without it the handle would move away from the pointer.
    if (reversed) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(Vector2 screen)
{
    Selectable::OnPointerDown(screen);
    SetFromScreen(screen);
}

void Slider::OnPointerDrag(Vector2 screen)
{
    SetFromScreen(screen);
}

}  // namespace engine
