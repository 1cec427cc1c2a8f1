/*
 * Each test gets its own Runtime, made in SetUp, driven by Frames and destroyed in TearDown.
 * Recorder components in it append their hook calls to one process-wide journal, which the tests
 * compare with an expected list, so the order of calls is checked along with their number. Because
 * the journal outlives a runtime, SetUp empties it before building the next one.
 */
#pragma once
// Shared pieces of the scene tests: a fresh runtime on the fixtures and a component
// that records its hooks into a shared journal.

#include "engine/core/Log.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scenetest {

inline std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

// Appends "<object>.<hook>" for every lifecycle hook it receives.
class Recorder : public engine::Component {
public:
    void OnCreate() override { Note("OnCreate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnStart() override { Note("OnStart"); }
    void OnPhysicsStep() override
    {
        if (recordSteps) Note("OnPhysicsStep");
    }
    void OnFrame() override
    {
        if (recordFrames) Note("OnFrame");
    }
    void OnLateFrame() override
    {
        if (recordFrames) Note("OnLateFrame");
    }
    void OnDestroy() override { Note("OnDestroy"); }

    void Reflect(engine::Fields& f) override { f("label", label)("target", target); }

    // The prefix is read at the moment of the call, so a label set by a template shows up from the
    // first hook after it.
    void Note(const std::string& hook) { Journal().push_back((label.empty() ? Owner().Name() : label) + "." + hook); }

    std::string label;
    engine::Ref<engine::SceneObject> target;
    // Both flags start off, so a journal compared whole holds no per-frame entries unless a test
    // asks for them.
    bool recordSteps = false;
    bool recordFrames = false;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::RegisterEngineTypes();
        engine::TypeRegistry::Register<Recorder>("Recorder");
        engine::Log::SetConsoleOutput(false);
        engine::Log::ClearCaptured();
        Journal().clear();
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR "/scene"});
    }
    void TearDown() override { runtime.reset(); }

    void Frames(int count)
    {
        // Sixty calls make one second of unscaled time.
        for (int i = 0; i < count; ++i) runtime->RunFrame(1.0f / 60.0f);
    }

    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace scenetest
