/*
 * Calls about a kind of score are routed here to the matching counter. Text, picture and animation
 * requests go through the same linear search, so list order decides which of two counters of one
 * kind answers. The list comes from the authored field or from a collecting pass over the
 * children.
 */
#include "hud/ScoreGroupUIController.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "hud/ScoreUIController.h"

void ScoreGroupUIController::Reflect(engine::Fields& f)
{
    f("_scoreUIControllers", _scoreUIControllers);
    f.Method("CollectScoreUIs", [this] { CollectScoreUIs(); });
}

ScoreUIController* ScoreGroupUIController::Find(ScoreType scoreType) const
{
    for (const auto& counter : _scoreUIControllers) {
        ScoreUIController* c = counter.Get();
        // Empty references are skipped, so a missing counter does not block later ones.
        if (c != nullptr && c->type == scoreType) {
            return c;
        }
    }
    return nullptr;
}

void ScoreGroupUIController::SetScoreText(ScoreType scoreType, const std::string& scoreText)
{
    if (ScoreUIController* counter = Find(scoreType)) {
        counter->SetText(scoreText);
    }
}

engine::Transform* ScoreGroupUIController::GetScoreTransform(ScoreType scoreType) const
{
    const ScoreUIController* counter = Find(scoreType);
    return counter != nullptr ? counter->ImageTransform() : nullptr;
}

void ScoreGroupUIController::Animate(ScoreType scoreType)
{
    if (ScoreUIController* counter = Find(scoreType)) {
        counter->Animate();
    }
}

void ScoreGroupUIController::CollectScoreUIs()
{
    // Clearing first keeps repeated collecting from listing counters twice.
    _scoreUIControllers.clear();
    for (ScoreUIController* counter : Owner().FindAllInChildren<ScoreUIController>()) {
        _scoreUIControllers.emplace_back(counter);
    }
}
