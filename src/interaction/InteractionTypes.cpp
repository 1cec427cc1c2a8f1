#include "interaction/InteractionTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "interaction/Draggable.h"
#include "interaction/ItemGrabber.h"
#include "interaction/MouseInputController.h"
#include "interaction/TouchEffector.h"

void RegisterInteractionTypes()
{
    engine::TypeRegistry::Register<MouseInputController>("MouseInputController");
    engine::TypeRegistry::Register<TouchEffector>("TouchEffector");
    engine::TypeRegistry::Register<ItemGrabber>("ItemGrabber");
    engine::TypeRegistry::Register<Draggable>("Draggable");
}
