#pragma once
// GameSceneTest: the base of the game's scene tests. Before the runtime is made it
// registers the component classes the test program links (the tested library and the
// ones below it, listed by the fixture), turns the console log off and empties the
// captured lines. The runtime reads templates from tests/fixtures/ unless the fixture
// names another content root, and knows the game's layer names.
//
//     class ActorsTest : public GameSceneTest {
//     protected:
//         ActorsTest() : GameSceneTest({engine::RegisterEngineTypes, RegisterActorTypes}) {}
//     };

#include "common/Layers.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

class GameSceneTest : public ::testing::Test {
protected:
    using TypeRegistration = void (*)();
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit GameSceneTest(std::initializer_list<TypeRegistration> registrations,
                           const std::filesystem::path& contentRoot = FLINGKEEP_FIXTURES_DIR)
        : runtime(Prepare(registrations, contentRoot))
    {}

    // An instance of a template (path below the content root).
    engine::SceneObject& Spawn(const std::string& path, engine::SceneObject* parent = nullptr)
    {
        return runtime.Instantiate(runtime.GetAssets().Load<engine::ObjectTemplate>(path), parent);
    }
    engine::SceneObject& SpawnAt(const std::string& path, engine::Vector3 position,
                                 engine::SceneObject* parent = nullptr)
    {
        return runtime.Instantiate(runtime.GetAssets().Load<engine::ObjectTemplate>(path), position,
                                   engine::Quaternion::Identity(), parent);
    }

    // Frames of 1/60 s.
    void RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) runtime.RunFrame(kFrame);
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::Runtime runtime;

private:
    static engine::RuntimeSettings Prepare(std::initializer_list<TypeRegistration> registrations,
                                           const std::filesystem::path& contentRoot)
    {
        for (TypeRegistration registerTypes : registrations) registerTypes();
        engine::Log::SetConsoleOutput(false);
        engine::Log::ClearCaptured();
        engine::RuntimeSettings settings{contentRoot};
        settings.layerNames = common::Layers::Names();
        return settings;
    }
};
