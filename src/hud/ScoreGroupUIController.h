#pragma once
// ScoreGroupUIController: holds the HUD counters and finds them by kind; each operation
// addresses the first counter of that kind in its list.

#include "common/IScoreCounterGroup.h"
#include "common/ScoreType.h"
#include "common/Singleton.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Transform;
}
class ScoreUIController;

class ScoreGroupUIController : public Singleton<ScoreGroupUIController>, public IScoreCounterGroup {
public:
    // Sets the counter's text (and pops it); nothing without such a counter.
    void SetScoreText(ScoreType scoreType, const std::string& scoreText) override;
    // The counter's picture, or nullptr without such a counter.
    engine::Transform* GetScoreTransform(ScoreType scoreType) const override;
    // Pops the counter; nothing without such a counter.
    void Animate(ScoreType scoreType);
    // Refills the list with every counter below the group, in hierarchy order.
    void CollectScoreUIs();
    // The first counter of the kind, or nullptr.
    ScoreUIController* Find(ScoreType scoreType) const;

    void Reflect(engine::Fields& f) override;

private:
    std::vector<engine::Ref<ScoreUIController>> _scoreUIControllers;
};
