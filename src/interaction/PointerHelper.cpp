/*
 * Both queries test the touch count before reading touch 0, since there is no entry to read
 * without a touch, and then ask by finger id.
 */
#include "interaction/PointerHelper.h"

#include "engine/input/Input.h"
#include "engine/ui/InterfaceInput.h"

bool PointerHelper::IsPointerOverInterface()
{
    if (engine::Input::TouchCount() == 0) {
        return false;
    }
    return engine::InterfaceInput::IsPointerOverInterface(engine::Input::GetTouch(0).fingerId);
}

bool PointerHelper::IsPointerOnWidget()
{
    if (engine::Input::TouchCount() == 0) {
        return false;
    }
    return engine::InterfaceInput::IsPointerOnWidget(engine::Input::GetTouch(0).fingerId);
}
