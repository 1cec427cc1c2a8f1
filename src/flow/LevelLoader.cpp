/*
 * Puts a level instance under the container and later finds it again as the container's first
 * child, so an unload has to come before the next load, the order LevelManager's loading sequence
 * keeps.
 */
#include "flow/LevelLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"
#include "flow/LevelEnvironment.h"

void LevelLoader::Reflect(engine::Fields& f)
{
    f("_levelContainer", _levelContainer);
}

LevelEnvironment* LevelLoader::LoadLevel(const engine::ObjectTemplate* levelTemplate)
{
    if (levelTemplate == nullptr) return nullptr;
    engine::SceneObject* container = _levelContainer.Get();
    if (container == nullptr) {
        engine::Log::Error("LevelLoader on '{}' has no level container; the level is created at the scene root",
                           Owner().Path());
    }
    engine::SceneObject& level = engine::Instantiate(*levelTemplate, container);
    level.GetTransform().SetLocalPosition(engine::Vector3::Zero());
    // Null when the template's root has no LevelEnvironment, although the instance has been
    // created by then; LevelManager ends the run with a ContentError on a null result.
    return level.GetComponent<LevelEnvironment>();
}

void LevelLoader::UnloadCurrentLevel()
{
    engine::SceneObject* container = _levelContainer.Get();
    if (container == nullptr || container->GetTransform().ChildCount() == 0) return;
    engine::SceneObject& level = container->GetTransform().GetChild(0)->Owner();
    // Coins a won level still holds (dropped after its victory show) fly to the counter
    // instead of going with it.
    if (LevelEnvironment* environment = level.GetComponent<LevelEnvironment>(); environment && environment->IsWon()) {
        // Has to run before Destroy, while the environment and its coins still exist.
        environment->CollectCoins();
    }
    engine::Destroy(level);
}
