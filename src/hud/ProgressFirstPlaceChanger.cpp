/*
 * Switches two indicator objects in opposite directions, so one shows while the other is hidden.
 * No separate flag is kept.
 */
#include "hud/ProgressFirstPlaceChanger.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

void ProgressFirstPlaceChanger::Reflect(engine::Fields& f)
{
    f("_firstPlaceIndicator", _firstPlaceIndicator)("_otherPlaceIndicator", _otherPlaceIndicator);
}

void ProgressFirstPlaceChanger::OnCreate()
{
    SetFirstPlace(false);
}

void ProgressFirstPlaceChanger::SetFirstPlace(bool isFirstPlace)
{
    if (engine::SceneObject* first = _firstPlaceIndicator.Get()) {
        first->SetActive(isFirstPlace);
    }
    if (engine::SceneObject* other = _otherPlaceIndicator.Get()) {
        other->SetActive(!isFirstPlace);
    }
}

bool ProgressFirstPlaceChanger::IsFirstPlace() const
{
    const engine::SceneObject* first = _firstPlaceIndicator.Get();
    // The answer comes from the indicator's own active flag, so it is false without an indicator,
    // even after SetFirstPlace(true).
    return first != nullptr && first->IsActiveSelf();
}
