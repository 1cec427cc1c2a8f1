#pragma once
// LevelLoader: creates a level instance under the level container and destroys it again.
// The container holds at most one level at a time.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"

class LevelEnvironment;

class LevelLoader : public engine::Component {
public:
    // Creates an instance of `levelTemplate` under the container at local position zero
    // (keeping the template's rotation and scale) and returns its root LevelEnvironment.
    // With no template it does nothing and returns nullptr.
    LevelEnvironment* LoadLevel(const engine::ObjectTemplate* levelTemplate);
    // Destroys the container's first child (at the end of the frame), if there is one; a
    // won level's remaining coins fly to the counter first.
    void UnloadCurrentLevel();

    engine::SceneObject* LevelContainer() const { return _levelContainer.Get(); }
    void SetLevelContainer(engine::SceneObject* container) { _levelContainer = container; }

    // Authored: "_levelContainer" (a scene object).
    void Reflect(engine::Fields& f) override;

private:
    engine::Ref<engine::SceneObject> _levelContainer;
};
