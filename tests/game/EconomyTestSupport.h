#pragma once
// A runtime over the real content for the coin and turret-slot tests: the game camera with
// its projector, a stand-in for the HUD's counters, a coin balance under the key "Coins"
// in a preference store of its own, and helpers to build ground and drop templates.

#include "app/AllTypes.h"
#include "common/IScoreCounterGroup.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ProgrammableInputSource.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "framework/persistence/SerializationEventsCaller.h"
#include "interaction/CameraProjector.h"
#include "interaction/CoinManager.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace economy_test {

// The HUD's counter group as the economy sees it: remembers every text it was given and
// offers one picture, at a fixed screen pixel.
class CounterStandIn : public engine::Component, public IScoreCounterGroup {
public:
    void SetScoreText(ScoreType scoreType, const std::string& scoreText) override
    {
        if (scoreType == ScoreType::Coin) texts.push_back(scoreText);
    }
    engine::Transform* GetScoreTransform(ScoreType scoreType) const override
    {
        return scoreType == ScoreType::Coin && picture ? &picture->GetTransform() : nullptr;
    }

    std::vector<std::string> texts;
    engine::Ref<engine::SceneObject> picture;
};

class EconomyTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr engine::Vector3 kCounterPixel{490.0f, 905.0f, 0.0f};

    EconomyTest() : folder(ScratchFolder()), store(folder / "preferences.db"), runtime(MakeSettings())
    {
        engine::Preferences::Use(&store);
        auto source = std::make_unique<engine::ProgrammableInputSource>();
        touch = source.get();
        runtime.Input().AddSource(std::move(source));

        engine::SceneObject& cameraObject = runtime.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0, 8, -20});
        camera = cameraObject.AddComponent<engine::Camera>();
        camera->SetFieldOfView(72);
        projector = cameraObject.AddComponent<CameraProjector>();
        SetField(*projector, "_camera", engine::Ref<engine::Camera>(camera));

        engine::SceneObject& hud = runtime.CreateObject("Hud");
        counters = hud.AddComponent<CounterStandIn>();
        engine::SceneObject& picture = runtime.CreateObject("CoinIcon", &hud);
        picture.GetTransform().SetPosition(kCounterPixel);
        counters->picture = engine::Ref<engine::SceneObject>(picture);
    }
    ~EconomyTest() override
    {
        engine::Preferences::Use(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    static engine::RuntimeSettings MakeSettings()
    {
        flingkeep::RegisterAllTypes();
        engine::Log::SetConsoleOutput(false);
        engine::Log::ClearCaptured();
        return engine::RuntimeSettings{FLINGKEEP_CONTENT_DIR};
    }
    static std::filesystem::path ScratchFolder()
    {
        return testsupport::ScratchDirectory(std::string("economy-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // Sets a field a component lists in Reflect (for the references content would set).
    template <class T>
    static void SetField(engine::Component& component, std::string_view name, T value)
    {
        engine::ForEachField(component, [&](const engine::FieldRef& field) {
            if (field.name == name) {
                if (T* target = field.As<T>()) *target = value;
            }
        });
    }

    // The balance, stored under "Coins", loaded at its creation step as in the game scene.
    CoinManager& MakeCoinManager()
    {
        engine::SceneObject& object = runtime.CreateObject("CoinManager");
        object.SetActive(false);
        CoinManager* coins = object.AddComponent<CoinManager>();
        coins->SetSerializationSettings(TeskWorks::Serialization::SerializationSettings("Coins"));
        object.AddComponent<TeskWorks::Serialization::SerializationEventsCaller>();
        object.SetActive(true);
        return *coins;
    }

    // A static box whose top is at `top`, spanning x in [left, right].
    engine::SceneObject& MakeBox(const std::string& tag, float left, float right, float top)
    {
        engine::SceneObject& box = runtime.CreateObject(tag);
        box.SetTag(tag);
        box.GetTransform().SetPosition({(left + right) * 0.5f, top - 0.5f, 0});
        box.AddComponent<engine::BoxCollider2D>()->SetSize({right - left, 1.0f});
        return box;
    }

    engine::SceneObject& SpawnAt(const std::string& path, engine::Vector3 position)
    {
        return runtime.Instantiate(runtime.GetAssets().Load<engine::ObjectTemplate>(path), position,
                                   engine::Quaternion::Identity());
    }

    void RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) runtime.RunFrame(kFrame);
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Presses and releases the pointer over a world point on the plane z = 0.
    void TapWorld(engine::Vector3 world)
    {
        world.z = 0;
        const engine::Vector3 screen = camera->WorldToScreen(world);
        touch->Press({screen.x, screen.y});
        RunFrames(2);
        touch->Release();
        RunFrames(1);
    }

    std::filesystem::path folder;
    engine::PreferenceStore store;
    engine::Runtime runtime;
    engine::ProgrammableInputSource* touch = nullptr;
    engine::Camera* camera = nullptr;
    CameraProjector* projector = nullptr;
    CounterStandIn* counters = nullptr;
};

}  // namespace economy_test
