/*
 * Enters the interaction component classes in the engine's type registry, each under a text name,
 * through one function with no state of its own.
 */
#include "interaction/InteractionTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "interaction/CameraProjector.h"
#include "interaction/Coin.h"
#include "interaction/CoinManager.h"
#include "interaction/CollectibleHUDCollector.h"
#include "interaction/Draggable.h"
#include "interaction/ItemGrabber.h"
#include "interaction/MouseInputController.h"
#include "interaction/TouchEffector.h"
#include "interaction/TurretSlot.h"

void RegisterInteractionTypes()
{
    // The name is a separate literal, so renaming a class leaves its registered name as it was;
    // the two have to be kept in step by hand.
    engine::TypeRegistry::Register<MouseInputController>("MouseInputController");
    engine::TypeRegistry::Register<TouchEffector>("TouchEffector");
    engine::TypeRegistry::Register<ItemGrabber>("ItemGrabber");
    engine::TypeRegistry::Register<Draggable>("Draggable");
    engine::TypeRegistry::Register<CameraProjector>("CameraProjector");
    engine::TypeRegistry::Register<CoinManager>("CoinManager");
    engine::TypeRegistry::Register<CollectibleHUDCollector>("CollectibleHUDCollector");
    engine::TypeRegistry::Register<Coin>("Coin");
    engine::TypeRegistry::Register<TurretSlot>("TurretSlot");
}
