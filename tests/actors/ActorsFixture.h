#pragma once
// Scene tests of the characters and the tower on small fixture templates
// (tests/fixtures/actors/).

#include "app/AllTypes.h"
#include "engine/core/Log.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <string>

class ActorsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ActorsTest()
    {
        flingkeep::RegisterAllTypes();
        engine::Log::SetConsoleOutput(false);
        engine::Log::ClearCaptured();
    }

    // An instance of a fixture template (path below tests/fixtures/).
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

    void RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) runtime.RunFrame(kFrame);
    }
    void RunSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A contact as the physics world hands it to `self`'s components: the other object
    // moving at `relativeVelocity` relative to it.
    static engine::Contact2D ContactWith(engine::SceneObject& other, engine::Vector2 relativeVelocity,
                                         engine::Vector2 normal = {0, 1})
    {
        engine::Contact2D contact;
        contact.otherObject = &other;
        contact.relativeVelocity = relativeVelocity;
        contact.contactCount = 1;
        contact.contacts[0].normal = normal;
        return contact;
    }

    engine::Runtime runtime{engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR}};
};
