#pragma once
// A fresh runtime and an in-memory preference store per test, with the log captured.

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace TeskWorks::Testing {

class SceneTest : public ::testing::Test {
protected:
    SceneTest() : store(""), runtime()
    {
        engine::Preferences::Use(&store);
        engine::Log::SetConsoleOutput(false);
        engine::Log::ClearCaptured();
    }
    ~SceneTest() override { engine::Preferences::Use(nullptr); }

    // An inactive object: add components, then activate it to run their creation steps
    // in component order, as a scene load does.
    engine::SceneObject& InactiveObject(const std::string& name)
    {
        engine::SceneObject& object = runtime.CreateObject(name);
        object.SetActive(false);
        return object;
    }

    void RunFrame() { runtime.RunFrame(1.0f / 60.0f); }

    bool LoggedError(std::string_view text) const
    {
        return engine::Log::ContainsCaptured(engine::LogLevel::Error, text);
    }

    engine::PreferenceStore store;
    engine::Runtime runtime;
};

// The field a component lists in Reflect under this name, as T.
template <class T>
T& FieldOf(engine::Component& component, std::string_view name)
{
    T* found = nullptr;
    engine::ForEachField(component, [&](const engine::FieldRef& field) {
        if (field.name == name) {
            found = field.As<T>();
        }
    });
    if (found == nullptr) {
        throw std::logic_error("no field " + std::string(name) + " of that type");
    }
    return *found;
}

}  // namespace TeskWorks::Testing
