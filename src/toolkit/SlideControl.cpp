/*
 * Reduces pointer positions to one signed number by scaling either x or z. The reader pushes
 * values through its events, while GetCurrentSlidePosition polls it between them; both paths share
 * ToSlidePosition, so their results can be subtracted from each other.
 */
#include "toolkit/SlideControl.h"

#include "common/PointerInputController.h"
#include "engine/scene/Fields.h"

void SlideControl::Reflect(engine::Fields& f)
{
    f("_inputController", _inputController)("_sensitivity", _sensitivity)("_isHorizontalSlide", _isHorizontalSlide);
}

void SlideControl::OnCreate()
{
    // Without a reader nothing is subscribed, so this slider raises no events.
    if (PointerInputController* input = _inputController.Get()) {
        input->MouseTapEvent.Subscribe(this, &SlideControl::OnTap);
        input->MouseMoveEvent.Subscribe(this, &SlideControl::OnMove);
        input->MouseReleaseEvent.Subscribe(this, &SlideControl::OnRelease);
    }
}

float SlideControl::ToSlidePosition(engine::Vector3 mousePosition) const
{
    return _sensitivity * (_isHorizontalSlide ? mousePosition.x : mousePosition.z);
}

float SlideControl::GetCurrentSlidePosition() const
{
    const PointerInputController* input = _inputController.Get();
    return input != nullptr ? ToSlidePosition(input->GetMouseWorldPosition()) : 0.0f;
}
