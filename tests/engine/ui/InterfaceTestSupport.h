#pragma once
// A fresh runtime over the test fixtures with a programmable finger, for interface tests.

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ProgrammableInputSource.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace interface_test {

class InterfaceTest : public ::testing::Test {
protected:
    InterfaceTest() : runtime(MakeRuntime())
    {
        auto source = std::make_unique<engine::ProgrammableInputSource>();
        finger = source.get();
        runtime.Input().AddSource(std::move(source));
    }

    static engine::RuntimeSettings MakeRuntime()
    {
        engine::RegisterEngineTypes();
        engine::Log::SetConsoleOutput(false);
        engine::Log::ClearCaptured();
        return engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR};
    }

    engine::SceneObject& Load(const std::string& path)
    {
        return runtime.Instantiate(runtime.GetAssets().Load<engine::ObjectTemplate>(path));
    }

    void Frame() { runtime.RunFrame(1.0f / 60.0f); }

    // Presses and lifts finger 0 at a screen point over two frames.
    void Tap(engine::Vector2 at)
    {
        finger->Press(at);
        Frame();
        finger->Release();
        Frame();
    }

    engine::Runtime runtime;
    engine::ProgrammableInputSource* finger = nullptr;
};

}  // namespace interface_test
