#pragma once
// Toggle: an on/off switch. A click flips it; SetIsOn changes it and raises
// ValueChangedEvent(isOn) when the state changes; SetIsOnWithoutNotify changes it
// silently. `_graphic` (optional, the check mark) is shown while on. The named method
// "Flip" (for buttons and debug commands) changes the state as a click does.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

class Toggle : public Selectable {
public:
    Event<bool> ValueChangedEvent;

    // The state; SetIsOn notifies on a change, SetIsOnWithoutNotify never does.
    bool IsOn() const { return _isOn; }
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);

    void OnPointerClick() override { SetIsOn(!_isOn); }
    void Reflect(Fields& f) override;
    void OnCreate() override;

private:
    void UpdateGraphic();

    bool _isOn = true;
    Ref<Graphic> _graphic;
};

}  // namespace engine
