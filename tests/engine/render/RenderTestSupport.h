#pragma once
// A fresh runtime over the test fixtures (or the real content) for render tests.

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

namespace render_test {

inline engine::RuntimeSettings Settings(const char* root)
{
    engine::RegisterEngineTypes();
    engine::Log::SetConsoleOutput(false);
    engine::Log::ClearCaptured();
    return engine::RuntimeSettings{root};
}

// The game's camera: at z = −20 looking along +z, tagged "MainCamera".
inline engine::Camera& AddMainCamera(engine::Runtime& runtime, bool orthographic = false)
{
    engine::SceneObject& object = runtime.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.GetTransform().SetPosition({0, 0, -20});
    auto* camera = object.AddComponent<engine::Camera>();
    camera->SetOrthographic(orthographic);
    camera->SetFieldOfView(60);
    camera->SetOrthographicSize(10);
    return *camera;
}

}  // namespace render_test
