/*
 * Runs a small game world for the tests and keeps a log of the contact and trigger callbacks its
 * objects receive. PhysicsTest registers the engine's types and ContactRecorder, then makes a
 * runtime over the fixtures; objects come from templates and Steps moves time forward. During
 * those frames the recorder on an object appends an entry to its own list, and the test reads that
 * list through RecorderOf. Lists grow until a test clears them, so counts cover the object's whole
 * life unless it does.
 */
#pragma once
// Shared pieces of the 2D physics tests: a component that records every contact and
// trigger callback, and a test base with a fresh runtime over tests/fixtures.

#include "engine/core/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace physics_test {

struct Recorded {
    std::string kind;  // "begin", "stay", "end", "trigger-begin", "trigger-end"
    std::string other;  // name of the other collider's object
    // Stays zero for trigger entries, as do the normal and the number of points.
    engine::Vector2 relativeVelocity;
    engine::Vector2 normal;  // of the first contact point, if any
    int points = 0;
    int frame = 0;
};

class ContactRecorder : public engine::Component {
public:
    void OnContactBegin(const engine::Contact2D& c) override
    {
        Add("begin", c);
        // Called after the entry is added, so a callback that looks at the events finds its own
        // contact already listed. An empty function is skipped.
        if (onBegin) onBegin(c);
    }
    void OnContactStay(const engine::Contact2D& c) override { Add("stay", c); }
    void OnContactEnd(const engine::Contact2D& c) override
    {
        Add("end", c);
        if (onEnd) onEnd(c);
    }
    void OnTriggerBegin(engine::Collider2D& other) override
    {
        events.push_back({"trigger-begin", other.Owner().Name(), {}, {}, 0, Frame()});
    }
    void OnTriggerEnd(engine::Collider2D& other) override
    {
        events.push_back({"trigger-end", other.Owner().Name(), {}, {}, 0, Frame()});
    }

    void OnPointerPress() override { ++presses; }

    int Count(const std::string& kind) const
    {
        int n = 0;
        for (const Recorded& e : events) n += e.kind == kind ? 1 : 0;
        return n;
    }
    // Returns the earliest entry of that kind, or null if there is none. The pointer leads into
    // the events vector, so a later step that records something, or a clear, can leave it
    // dangling.
    const Recorded* First(const std::string& kind) const
    {
        for (const Recorded& e : events) {
            if (e.kind == kind) return &e;
        }
        return nullptr;
    }

    std::vector<Recorded> events;
    int presses = 0;
    std::function<void(const engine::Contact2D&)> onBegin;
    std::function<void(const engine::Contact2D&)> onEnd;

private:
    static int Frame() { return engine::Runtime::Current().Clock().frameCount; }
    void Add(const char* kind, const engine::Contact2D& c)
    {
        // The name is stored as a string, so the entry stays readable after the other object is
        // gone. The normal is read only when there is a contact point; otherwise it is zero.
        events.push_back({kind, c.otherObject->Name(), c.relativeVelocity,
                          c.contactCount > 0 ? c.GetContact(0).normal : engine::Vector2(), c.contactCount, Frame()});
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest()
    {
        engine::RegisterEngineTypes();
        // Ties the class to the name under which it can be looked up, and has to come before the
        // first template that uses it is loaded.
        engine::TypeRegistry::Register<ContactRecorder>("ContactRecorder");
        engine::Log::SetConsoleOutput(false);
        engine::Log::ClearCaptured();
        Restart();
    }

    // A fresh runtime (the old one goes first: runtimes must not overlap).
    void Restart()
    {
        runtime.reset();
        // References to objects, components or assets of the previous runtime are no longer valid
        // after this.
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
    }

    engine::SceneObject& Spawn(const std::string& templatePath)
    {
        return runtime->Instantiate(runtime->GetAssets().Load<engine::ObjectTemplate>(templatePath));
    }
    engine::SceneObject& SpawnAt(const std::string& templatePath, engine::Vector3 position)
    {
        return runtime->Instantiate(runtime->GetAssets().Load<engine::ObjectTemplate>(templatePath), position,
                                    engine::Quaternion::Identity());
    }
    // Runs frames of one physics step each.
    void Steps(int count)
    {
        // 0.02 is the physics step a runtime has by default, so 50 steps make one second. With a
        // different step length a frame would no longer match one step.
        for (int i = 0; i < count; ++i) runtime->RunFrame(0.02f);
    }
    engine::Physics2DWorld& World() { return runtime->GetSystem<engine::Physics2DWorld>(); }
    // Dereferenced without a check, here and in BodyOf: the object must carry the component.
    static ContactRecorder& RecorderOf(engine::SceneObject& o) { return *o.GetComponent<ContactRecorder>(); }
    static engine::RigidBody2D& BodyOf(engine::SceneObject& o) { return *o.GetComponent<engine::RigidBody2D>(); }

    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace physics_test
