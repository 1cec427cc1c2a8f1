#pragma once
// A game scene of tests/fixtures/flow: the game manager, a HUD controller with a
// tutorial panel, the level manager's object and the level container, two small levels
// (tower, spawner without enemies). Input comes from a programmable source; the
// preferences are the in-memory store, emptied for every test.

#include "app/AllTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ProgrammableInputSource.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "flow/GameManager.h"
#include "flow/LevelCompleteDetector.h"
#include "flow/LevelEnvironment.h"
#include "flow/LevelManager.h"
#include "hud/UIController.h"
#include "support/GameSceneTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class FlowFixture : public GameSceneTest {
protected:
    FlowFixture() : GameSceneTest({flingkeep::RegisterAllTypes})
    {
        engine::Preferences::Use(nullptr);
        engine::Preferences::DeleteAll();
        auto source = std::make_unique<engine::ProgrammableInputSource>();
        input = source.get();
        runtime.Input().AddSource(std::move(source));
    }
    ~FlowFixture() override { engine::Preferences::DeleteAll(); }

    // Adds the game scene now; its components start with the next frame.
    void OpenScene()
    {
        runtime.AddSceneNow("flow/game_scene.json");
        game = GameManager::Instance();
        levels = LevelManager::Instance();
        detector = LevelCompleteDetector::Instance();
        ui = UIController::Instance();
        ASSERT_NE(game, nullptr);
        game->LevelStartEvent.Subscribe([this](int i) { starts.push_back({Frame(), i}); });
        game->LevelCompletedEvent.Subscribe([this](int i) { completions.push_back({Frame(), i}); });
        game->LevelFailEvent.Subscribe([this](int i) { failures.push_back({Frame(), i}); });
        game->LevelRestartEvent.Subscribe([this](int i) { restarts.push_back({Frame(), i}); });
        levels->LevelLoadedEvent.Subscribe([this] { loads.push_back({Frame(), levels->CurrentLevelIndex()}); });
    }

    int Frame() const { return runtime.Clock().frameCount; }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) runtime.RunFrame(1.0f / 60);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Runs frames until `done` holds (at most `limit` frames); false if it never did.
    bool StepUntil(const std::function<bool()>& done, int limit = 600)
    {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    void Touch() { input->Press({270, 480}); }
    void Lift() { input->Release(); }

    // Runs until the level has loaded and a touch may start it, touches, and runs the
    // frame of the start.
    void StartLevel()
    {
        ASSERT_TRUE(StepUntil([this] { return game->IsReadyForTouch() && Frame() > 30; }));
        const std::size_t before = starts.size();
        Touch();
        Step();
        Lift();
        ASSERT_EQ(starts.size(), before + 1);
    }
    LevelEnvironment* Level() const { return levels->CurrentLevelEnvironment(); }

    struct Record {
        int frame;
        int index;
    };

    engine::ProgrammableInputSource* input = nullptr;
    GameManager* game = nullptr;
    LevelManager* levels = nullptr;
    LevelCompleteDetector* detector = nullptr;
    UIController* ui = nullptr;
    std::vector<Record> starts, completions, failures, restarts, loads;
};
