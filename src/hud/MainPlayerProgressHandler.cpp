/*
 * Decides once, on creation, which of two bars shows the player's progress, and passes each later
 * call to that bar. Before OnCreate no bar is chosen, so setters do nothing and GetProgress
 * returns 0.
 */
#include "hud/MainPlayerProgressHandler.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "hud/LevelProgressController.h"

void MainPlayerProgressHandler::Reflect(engine::Fields& f)
{
    f("_defaultProgressController", _defaultProgressController)("_multiplayerProgressController",
                                                                _multiplayerProgressController);
}

void MainPlayerProgressHandler::OnCreate()
{
    const LevelProgressController* preferred = _defaultProgressController.Get();
    // Looks at the object's own active flag, not at its parents. Switching the bars on or off
    // later does not change the choice, so their state has to be right before this runs.
    _currentProgressController = preferred != nullptr && preferred->Owner().IsActiveSelf()
                                     ? _defaultProgressController
                                     : _multiplayerProgressController;
}

void MainPlayerProgressHandler::SetProgress(float progress, bool isWithAnimation)
{
    if (LevelProgressController* bar = _currentProgressController.Get()) {
        bar->SetProgress(progress, isWithAnimation);
    }
}

void MainPlayerProgressHandler::Reset()
{
    if (LevelProgressController* bar = _currentProgressController.Get()) {
        bar->Reset();
    }
}

float MainPlayerProgressHandler::GetProgress() const
{
    const LevelProgressController* bar = _currentProgressController.Get();
    return bar != nullptr ? bar->GetProgress() : 0.0f;
}
