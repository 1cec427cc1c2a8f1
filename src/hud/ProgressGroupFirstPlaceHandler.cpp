/*
 * Compares the bars of a group at intervals and moves the first-place indicator when the lead
 * changes. Bars and indicators are gathered into two separate lists on creation and matched only
 * by index, so each bar needs its indicator at the same place in hierarchy order.
 */
#include "hud/ProgressGroupFirstPlaceHandler.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "hud/LevelProgressController.h"
#include "hud/ProgressFirstPlaceChanger.h"

namespace {
// The leader is looked for on every 5th frame.
constexpr int kFramesBetweenChecks = 5;
}  // namespace

void ProgressGroupFirstPlaceHandler::OnCreate()
{
    _progressControllers.clear();
    _progressFirstPlaceChangers.clear();
    for (LevelProgressController* bar : Owner().FindAllInChildren<LevelProgressController>()) {
        _progressControllers.emplace_back(bar);
    }
    for (ProgressFirstPlaceChanger* changer : Owner().FindAllInChildren<ProgressFirstPlaceChanger>()) {
        _progressFirstPlaceChangers.emplace_back(changer);
    }
}

void ProgressGroupFirstPlaceHandler::OnLateFrame()
{
    if (engine::Time::FrameCount() % kFramesBetweenChecks != 0 || _progressControllers.empty()) {
        return;
    }
    // The highest value leads; among equal values the earlier bar.
    int leader = -1;
    float best = 0.0f;
    for (std::size_t i = 0; i < _progressControllers.size(); ++i) {
        const LevelProgressController* bar = _progressControllers[i].Get();
        const float value = bar != nullptr ? bar->GetProgress() : 0.0f;
        // The first bar is taken whatever its value, so `leader` is valid after the loop. Values
        // 0.2, 0.6 and 0.6 give index 1, since an equal value does not replace it.
        if (leader < 0 || value > best) {
            leader = static_cast<int>(i);
            best = value;
        }
    }
    // When no value is above the minimum, the previous holder keeps the indicator.
    if (!(best > MinimumLeadValue) || leader == _currentFirstPlaceIndex) {
        return;
    }
    // Index -1, the state before anyone has led, gives nullptr, so the first leader has no
    // predecessor to clear.
    auto changerAt = [this](int index) -> ProgressFirstPlaceChanger* {
        if (index < 0 || index >= static_cast<int>(_progressFirstPlaceChangers.size())) return nullptr;
        return _progressFirstPlaceChangers[static_cast<std::size_t>(index)].Get();
    };
    if (ProgressFirstPlaceChanger* previous = changerAt(_currentFirstPlaceIndex)) {
        previous->SetFirstPlace(false);
    }
    _currentFirstPlaceIndex = leader;
    if (ProgressFirstPlaceChanger* current = changerAt(leader)) {
        current->SetFirstPlace(true);
    }
}
