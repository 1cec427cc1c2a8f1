/*
 * Copies a slider's normalised value into the object's local x scale, leaving y and z as they
 * were; without a slider the scale stays untouched.
 */
#include "hud/SliderSpriteFill.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"

void SliderSpriteFill::Reflect(engine::Fields& f)
{
    f("_slider", _slider);
}

void SliderSpriteFill::Refresh()
{
    const engine::Slider* slider = _slider.Get();
    if (slider == nullptr) {
        return;
    }
    engine::Transform& own = GetTransform();
    engine::Vector3 scale = own.LocalScale();
    scale.x = slider->NormalizedValue();
    own.SetLocalScale(scale);
}
