#pragma once
// LevelPublisherReporter: tells the publisher SDK about level starts, failures and
// completions with the one-based level number, in the order the game manager raises them.
// It stands in the game scene until the analytics layer's publisher listener takes over
// this report; the two must not both be in a scene.

#include "engine/scene/Component.h"

class LevelPublisherReporter : public engine::Component {
public:
    void OnStart() override;

private:
    void OnLevelStart(int levelIndex);
    void OnLevelFail(int levelIndex);
    void OnLevelCompleted(int levelIndex);
};
