/*
 * Keeps the bars below its object, minus the first, in a list that both setters walk. OnCreate has
 * to run first; until then the list is empty, so SetProgress returns at its range check and Reset
 * does nothing.
 */
#include "hud/BotProgressGroupValueSetter.h"

#include "engine/scene/SceneObject.h"
#include "hud/LevelProgressController.h"

void BotProgressGroupValueSetter::OnCreate()
{
    _botProgressControllers.clear();
    const auto bars = Owner().FindAllInChildren<LevelProgressController>();
    // The first bar is the player's own.
    for (std::size_t i = 1; i < bars.size(); ++i) {
        // Shifts the numbering by one: of bars 0, 1 and 2, bar 1 becomes bot 0 and bar 2 becomes
        // bot 1. With no bar or only one, the list stays empty.
        _botProgressControllers.emplace_back(bars[i]);
    }
}

void BotProgressGroupValueSetter::SetProgress(int botIndex, float value, bool isWithAnimation)
{
    if (botIndex < 0 || botIndex >= static_cast<int>(_botProgressControllers.size())) {
        return;
    }
    if (LevelProgressController* bar = _botProgressControllers[static_cast<std::size_t>(botIndex)].Get()) {
        bar->SetProgress(value, isWithAnimation);
    }
}

void BotProgressGroupValueSetter::Reset()
{
    for (const auto& bar : _botProgressControllers) {
        if (LevelProgressController* b = bar.Get()) {
            b->Reset();
        }
    }
}
