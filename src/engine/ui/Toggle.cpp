/*
 * Keeps the on/off state and the enabled state of the check graphic in step, updating the graphic
 * before listeners hear of a change.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Reflect(Fields& f)
{
    Selectable::Reflect(f);
    f("_isOn", _isOn)("_graphic", _graphic);
    f.Method("Flip", [this] { SetIsOn(!_isOn); });
}

void Toggle::OnCreate()
{
    Selectable::OnCreate();
    // Brings the graphic in line with the authored state without raising the event.
    UpdateGraphic();
}

void Toggle::SetIsOn(bool isOn)
{
    if (isOn == _isOn) return;
    _isOn = isOn;
    UpdateGraphic();
    ValueChangedEvent.Raise(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool isOn)
{
    _isOn = isOn;
    UpdateGraphic();
}

void Toggle::UpdateGraphic()
{
    if (Graphic* graphic = _graphic.Get()) graphic->SetEnabled(_isOn);
}

}  // namespace engine
