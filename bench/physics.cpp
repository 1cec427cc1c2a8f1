// 2D physics: N dynamic bodies (10, 100, 500) tumbling in a closed box, stepped by the
// engine's Physics2DWorld (RigidBody2D and CircleCollider2D components, transform sync,
// contact callbacks) and by a bare Box2D world holding the same bodies, in the same
// process. Sleeping is off in both so every body and contact stays live. The program ends
// with a table of both step times and their ratio (engine / raw).

#include "engine/core/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
constexpr float kHalfWidth = 8.0f;
constexpr float kHeight = 24.0f;
constexpr float kRadius = 0.25f;
constexpr int kWarmUpSteps = 150;

struct Wall {
    float x, y, halfWidth, halfHeight;
};
constexpr Wall kWalls[] = {{0, -0.5f, kHalfWidth + 1, 0.5f},
                           {0, kHeight + 0.5f, kHalfWidth + 1, 0.5f},
                           {-kHalfWidth - 0.5f, kHeight / 2, 0.5f, kHeight / 2},
                           {kHalfWidth + 0.5f, kHeight / 2, 0.5f, kHeight / 2}};

// Body i starts on a grid filling the box from the bottom, nudged so the pile tumbles.
b2Vec2 StartOf(int i)
{
    const int perRow = static_cast<int>(2 * kHalfWidth / (3 * kRadius));
    const float x =
        -kHalfWidth + 1.5f * kRadius + static_cast<float>(i % perRow) * 3 * kRadius + (i / perRow % 2) * 0.3f * kRadius;
    const float y = 1.0f + static_cast<float>(i / perRow) * 3 * kRadius;
    return {x, y};
}

class RawScene {
public:
    explicit RawScene(int count) : _world(b2Vec2(0, -9.81f))
    {
        _world.SetAllowSleeping(false);
        for (const Wall& w : kWalls) {
            b2BodyDef def;
            def.position.Set(w.x, w.y);
            b2PolygonShape box;
            box.SetAsBox(w.halfWidth, w.halfHeight);
            _world.CreateBody(&def)->CreateFixture(&box, 0.0f);
        }
        for (int i = 0; i < count; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = StartOf(i);
            def.angularDamping = 0.05f;
            b2CircleShape circle;
            circle.m_radius = kRadius;
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1.0f;
            fixture.friction = 0.4f;
            b2Body* body = _world.CreateBody(&def);
            body->CreateFixture(&fixture);
            // Mass 1, as the engine's RigidBody2D sets it, with the inertia scaled to match.
            b2MassData mass;
            body->GetMassData(&mass);
            mass.I *= 1.0f / mass.mass;
            mass.mass = 1.0f;
            body->SetMassData(&mass);
        }
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    void Step() { _world.Step(kStep, 8, 3); }

private:
    b2World _world;
};

class EngineScene {
public:
    explicit EngineScene(int count)
    {
        engine::RegisterEngineTypes();
        engine::Log::SetConsoleOutput(false);
        _runtime = std::make_unique<engine::Runtime>(engine::RuntimeSettings{FLINGKEEP_CONTENT_DIR});
        _world = &_runtime->GetSystem<engine::Physics2DWorld>();
        _world->Box2D().SetAllowSleeping(false);
        for (const Wall& w : kWalls) {
            engine::SceneObject& o = _runtime->CreateObject("Wall");
            o.GetTransform().SetPosition({w.x, w.y, 0});
            o.AddComponent<engine::BoxCollider2D>()->SetSize({2 * w.halfWidth, 2 * w.halfHeight});
        }
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& o = _runtime->CreateObject("Ball");
            o.SetLayer(14);  // thrown enemies: they touch the ground, the walls and each other
            const b2Vec2 p = StartOf(i);
            o.GetTransform().SetPosition({p.x, p.y, 0});
            o.AddComponent<engine::RigidBody2D>();
            o.AddComponent<engine::CircleCollider2D>()->SetRadius(kRadius);
        }
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    void Step() { _world->PhysicsStep(kStep); }
    void Frame() { _runtime->RunFrame(kStep); }
    int TouchingPairs() const { return _world->TouchingPairCount(); }

private:
    std::unique_ptr<engine::Runtime> _runtime;
    engine::Physics2DWorld* _world = nullptr;
};

void BM_RawBox2D(benchmark::State& state)
{
    RawScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Step();
}

void BM_EngineStep(benchmark::State& state)
{
    EngineScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Step();
    state.counters["touching"] = scene.TouchingPairs();
}

// The whole frame of one physics step, with the frame loop around it.
void BM_EngineFrame(benchmark::State& state)
{
    EngineScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Frame();
}

BENCHMARK(BM_RawBox2D)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineStep)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration for the closing table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            times[name.substr(0, slash)][std::stoi(name.substr(slash + 1))] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, std::map<int, double>> times;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%6s %12s %12s %12s %14s %14s\n", "bodies", "raw (us)", "engine (us)", "frame (us)", "engine / raw",
                "frame / raw");
    for (const auto& [count, raw] : reporter.times["BM_RawBox2D"]) {
        const double step = reporter.times["BM_EngineStep"][count];
        const double frame = reporter.times["BM_EngineFrame"][count];
        std::printf("%6d %12.1f %12.1f %12.1f %14.2f %14.2f\n", count, raw, step, frame, raw > 0 ? step / raw : 0.0,
                    raw > 0 ? frame / raw : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
