#pragma once
// ProgressGroupFirstPlaceHandler: marks the leading bar of a group. Every 5th frame,
// after all updates, the bar with the highest value (the earlier among equals) gets the
// first-place indicator once it is above 5 %.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

class LevelProgressController;
class ProgressFirstPlaceChanger;

class ProgressGroupFirstPlaceHandler : public engine::Component {
public:
    // Values at or below this lead nobody.
    static constexpr float MinimumLeadValue = 0.05f;

    // Index of the bar holding the indicator, or -1.
    int CurrentFirstPlaceIndex() const { return _currentFirstPlaceIndex; }

    void OnCreate() override;
    void OnLateFrame() override;

private:
    std::vector<engine::Ref<LevelProgressController>> _progressControllers;
    std::vector<engine::Ref<ProgressFirstPlaceChanger>> _progressFirstPlaceChangers;
    int _currentFirstPlaceIndex = -1;
};
