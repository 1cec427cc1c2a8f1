/*
 * Exposes clicking to Fields as bound data and as a callable "Click" method.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Fields.h"

namespace engine {

void Button::Reflect(Fields& f)
{
    Selectable::Reflect(f);
    f("_onClick", _onClick);
    f.Method("Click", [this] { Click(); });
}

void Button::Click()
{
    _onClick.Invoke();
    ClickEvent.Raise();
}

}  // namespace engine
