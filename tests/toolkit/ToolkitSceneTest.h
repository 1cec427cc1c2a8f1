#pragma once
// Scene tests of the toolkit's cameras, controls and movers: a fresh runtime with a
// camera, a pointer reader whose events the test raises itself, and a programmable
// finger and keyboard.

#include "common/CommonTypes.h"
#include "common/PointerInputController.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ProgrammableInputSource.h"
#include "engine/render/Camera.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "toolkit/ToolkitTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A pointer reader driven by the test: Tap, Move and Release raise its events at once
// (registered as "ScriptedPointer" for the fixtures).
class ScriptedPointer : public PointerInputController {
public:
    void Tap(engine::Vector3 p) { OnTap(p); }
    void Move(engine::Vector3 p) { OnMove(p); }
    void Release(engine::Vector3 p) { OnRelease(p); }
};

class ToolkitSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ToolkitSceneTest() : runtime(Settings())
    {
        auto source = std::make_unique<engine::ProgrammableInputSource>();
        input = source.get();
        runtime.Input().AddSource(std::move(source));
        camera = &runtime.CreateObject("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
    }

    static engine::RuntimeSettings Settings()
    {
        engine::RegisterEngineTypes();
        common::RegisterCommonTypes();
        RegisterToolkitTypes();
        engine::TypeRegistry::Register<ScriptedPointer>("ScriptedPointer");
        engine::Log::SetConsoleOutput(false);
        engine::Log::ClearCaptured();
        return engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR};
    }

    // An instance of a fixture; its scripted pointer (if any) becomes `pointer`, input on.
    engine::SceneObject& Spawn(const std::string& path, engine::Vector3 position = {})
    {
        engine::SceneObject& o = runtime.Instantiate(runtime.GetAssets().Load<engine::ObjectTemplate>(path), position,
                                                     engine::Quaternion::Identity());
        if (auto* p = o.FindInChildren<ScriptedPointer>()) {
            pointer = p;
            pointer->SetIsInputEnabled(true);
        }
        return o;
    }
    template <class T>
    T* Find(engine::SceneObject& root, const char* path)
    {
        engine::Transform* t = root.GetTransform().Find(path);
        return t != nullptr ? t->Owner().GetComponent<T>() : nullptr;
    }
    void Frames(int count, float seconds = kFrame)
    {
        for (int i = 0; i < count; ++i) runtime.RunFrame(seconds);
    }

    engine::Runtime runtime;
    engine::ProgrammableInputSource* input = nullptr;
    engine::SceneObject* camera = nullptr;
    ScriptedPointer* pointer = nullptr;
};
