/*
 * Gives HUD tests a runtime with the component types registered, and lets them step it by hand in
 * frames of 1/60 second. A test loads the shipped HUD or builds its own objects, runs frames, and
 * then looks components up by path. The path lookups start at the loaded HUD, so LoadHud() has to
 * come before them.
 */
#pragma once
// A fresh runtime over the real content with a preference store in memory, for HUD tests.
// LoadHud() instantiates content/ui/hud.json; Build() instantiates a template given as JSON.

#include "actors/ActorTypes.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Transform.h"
#include "flow/FlowTypes.h"
#include "framework/persistence/PersistenceTypes.h"
#include "framework/timers/TimersTypes.h"
#include "hud/HudTypes.h"
#include "interaction/InteractionTypes.h"
#include "paths/PathsTypes.h"
#include "support/GameSceneTest.h"
#include "toolkit/ToolkitTypes.h"

#include <gtest/gtest.h>

#include <string>

namespace hud_test {

class HudTest : public GameSceneTest {
protected:
    HudTest()
        : GameSceneTest({engine::RegisterEngineTypes, TeskWorks::Serialization::RegisterPersistenceTypes,
                         TeskWorks::RegisterTimersTypes, RegisterToolkitTypes, RegisterPathsTypes,
                         RegisterInteractionTypes, RegisterActorTypes, RegisterFlowTypes, RegisterHudTypes},
                        FLINGKEEP_CONTENT_DIR)
    {
        // The engine's preferences go through one global pointer, so the fixture points it at its
        // own store and each test starts apart from the others.
        engine::Preferences::Use(&preferences);
    }
    // Cleared here because the store is a member and is destroyed right after this body, before
    // the base class is torn down.
    ~HudTest() override { engine::Preferences::Use(nullptr); }

    engine::SceneObject& LoadHud()
    {
        hud = &runtime.Instantiate(runtime.GetAssets().Load<engine::ObjectTemplate>("ui/hud.json"));
        return *hud;
    }

    engine::SceneObject& Build(const char* json)
    {
        const engine::ObjectTemplate objectTemplate(engine::Json::parse(json));
        return runtime.Instantiate(objectTemplate);
    }

    // The object at a '/' path below the HUD root.
    engine::SceneObject& At(const char* path) const
    {
        engine::Transform* found = hud->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->Owner();
    }

    template <class T>
    T& Get(const char* path) const
    {
        T* component = At(path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    void Frame() { runtime.RunFrame(1.0f / 60.0f); }
    void RunSeconds(float seconds)
    {
        // The small margin keeps rounding in the summed steps from adding a frame: 0.5 s runs 30
        // frames. A part of a frame counts as a whole one, so 0.37 s runs 23.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60.0f) Frame();
    }

    engine::PreferenceStore preferences{""};
    engine::SceneObject* hud = nullptr;
};

}  // namespace hud_test
