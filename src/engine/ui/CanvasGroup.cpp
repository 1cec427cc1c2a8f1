/*
 * Hands the group's alpha and two switches to Fields by name.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Fields.h"

namespace engine {

void CanvasGroup::Reflect(Fields& f)
{
    f("_alpha", _alpha)("_interactable", _interactable)("_blocksRaycasts", _blocksRaycasts);
}

}  // namespace engine
