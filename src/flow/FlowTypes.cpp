/*
 * Ties the component classes of the game flow to the text names under which the engine's type
 * registry knows them. It holds no state: RegisterFlowTypes is one flat run of calls, and the
 * includes above supply the classes those calls name.
 */
#include "flow/FlowTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "flow/DebugLogController.h"
#include "flow/GameManager.h"
#include "flow/GamePause.h"
#include "flow/LevelCompleteDetector.h"
#include "flow/LevelDataProvider.h"
#include "flow/LevelEnvironment.h"
#include "flow/LevelLoader.h"
#include "flow/LevelManager.h"
#include "flow/LevelPiece.h"
#include "flow/LevelStars.h"
#include "flow/Loader.h"
#include "flow/ViewManager.h"
#include "flow/WinAnimPlayer.h"
#include "flow/WinTextController.h"

// Each string is a literal that happens to equal its class name. Renaming a class in C++ leaves
// the string as it was, so the two can be changed separately.
void RegisterFlowTypes()
{
    engine::TypeRegistry::Register<Loader>("Loader");
    engine::TypeRegistry::Register<GameManager>("GameManager");
    engine::TypeRegistry::Register<GamePause>("GamePause");
    engine::TypeRegistry::Register<LevelStars>("LevelStars");
    engine::TypeRegistry::Register<LevelManager>("LevelManager");
    engine::TypeRegistry::Register<LevelDataProvider>("LevelDataProvider");
    engine::TypeRegistry::Register<LevelLoader>("LevelLoader");
    engine::TypeRegistry::Register<LevelCompleteDetector>("LevelCompleteDetector");
    engine::TypeRegistry::Register<LevelEnvironment>("LevelEnvironment");
    engine::TypeRegistry::Register<WinAnimPlayer>("WinAnimPlayer");
    engine::TypeRegistry::Register<WinTextController>("WinTextController");
    engine::TypeRegistry::Register<ViewManager>("ViewManager");
    engine::TypeRegistry::Register<LevelPiece>("LevelPiece");
    engine::TypeRegistry::Register<DebugLogController>("DebugLogController");
}
