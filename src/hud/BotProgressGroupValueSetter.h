#pragma once
// BotProgressGroupValueSetter: sets the bars of the other competitors of a race — the
// progress controllers below it without the first (the player's own).

#include "common/Singleton.h"
#include "engine/core/Ref.h"

#include <vector>

class LevelProgressController;

class BotProgressGroupValueSetter : public Singleton<BotProgressGroupValueSetter> {
public:
    // Sets bot `botIndex` (0 = the first bar after the player's); out of range does nothing.
    void SetProgress(int botIndex, float value, bool isWithAnimation);
    // Resets every bot bar.
    void Reset();

    // Collects the bot bars; replaces the singleton registration (the lookup finds it).
    void OnCreate() override;

private:
    std::vector<engine::Ref<LevelProgressController>> _botProgressControllers;
};
