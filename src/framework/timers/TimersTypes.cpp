/*
 * Ties the two component classes to the text names by which the engine's type registry knows them.
 */
#include "framework/timers/TimersTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "framework/timers/StateManager.h"
#include "framework/timers/TimerUpdater.h"

namespace TeskWorks {

void RegisterTimersTypes()
{
    engine::TypeRegistry::Register<TimerUpdater>("TimerUpdater");
    engine::TypeRegistry::Register<StateManager>("StateManager");
}

}  // namespace TeskWorks
