// 2D physics: N dynamic bodies (500, 2000, 5000) tumbling in a closed box, stepped by the
// engine's Physics2DWorld (RigidBody2D and CircleCollider2D components, transform sync,
// contact callbacks) and by a bare Box2D world holding a copy of the same bodies.
//
// The bare world is cloned from the engine's Box2D world right after the scene is built
// (same bodies in the same order, same shapes, masses, materials and damping), so both
// start from the same state and, both stepping the same number of steps, stay in the same
// state: every round of measurement steps both by kStepsPerRound. The rounds of the two
// are interleaved (bare, engine, bare, engine, ...) so a change of the machine's load hits
// both alike. Each measurement reports its touching pairs ("touching"), which must agree
// between the two for the comparison to hold. Sleeping is off in both so every body and
// contact stays live. The program ends with a table per size: the step times of both
// (min / median / max over the rounds), the touching pairs and the ratio of the medians.
// BM_EngineFrame/N is the whole frame of one step with the frame loop around it (its own
// scene, not part of the pairing).
//
// Flags besides google benchmark's: --rounds=R (default 5).

#include "engine/core/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
constexpr float kRadius = 0.25f;
constexpr int kWarmUpSteps = 150;
constexpr int kStepsPerRound = 40;
const int kSizes[] = {500, 2000, 5000};

// The box grows with the count so every pile is about 12 rows deep.
float HalfWidthFor(int count)
{
    return std::max(8.0f, static_cast<float>(count) / 12.0f * 3 * kRadius / 2);
}

struct Wall {
    float x, y, halfWidth, halfHeight;
};

std::vector<Wall> WallsFor(int count)
{
    const float w = HalfWidthFor(count);
    const float h = 24.0f;
    return {{0, -0.5f, w + 1, 0.5f}, {0, h + 0.5f, w + 1, 0.5f}, {-w - 0.5f, h / 2, 0.5f, h / 2}, {w + 0.5f, h / 2, 0.5f, h / 2}};
}

// Body i starts on a grid filling the box from the bottom, nudged so the pile tumbles.
b2Vec2 StartOf(int i, int count)
{
    const float halfWidth = HalfWidthFor(count);
    const int perRow = static_cast<int>(2 * halfWidth / (3 * kRadius));
    const float x =
        -halfWidth + 1.5f * kRadius + static_cast<float>(i % perRow) * 3 * kRadius + (i / perRow % 2) * 0.3f * kRadius;
    const float y = 1.0f + static_cast<float>(i / perRow) * 3 * kRadius;
    return {x, y};
}

int TouchingPairsOf(b2World& world)
{
    int touching = 0;
    for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext()) touching += c->IsTouching() ? 1 : 0;
    return touching;
}

class EngineScene {
public:
    explicit EngineScene(int count)
    {
        engine::RegisterEngineTypes();
        engine::Log::SetConsoleOutput(false);
        _runtime = std::make_unique<engine::Runtime>(engine::RuntimeSettings{FLINGKEEP_CONTENT_DIR});
        _world = &_runtime->GetSystem<engine::Physics2DWorld>();
        _world->Box2D().SetAllowSleeping(false);
        for (const Wall& w : WallsFor(count)) {
            engine::SceneObject& o = _runtime->CreateObject("Wall");
            o.GetTransform().SetPosition({w.x, w.y, 0});
            o.AddComponent<engine::BoxCollider2D>()->SetSize({2 * w.halfWidth, 2 * w.halfHeight});
        }
        for (int i = 0; i < count; ++i) {
            engine::SceneObject& o = _runtime->CreateObject("Ball");
            o.SetLayer(14);  // thrown enemies: they touch the ground, the walls and each other
            const b2Vec2 p = StartOf(i, count);
            o.GetTransform().SetPosition({p.x, p.y, 0});
            o.AddComponent<engine::RigidBody2D>();
            o.AddComponent<engine::CircleCollider2D>()->SetRadius(kRadius);
        }
    }
    void Step() { _world->PhysicsStep(kStep); }
    void Frame() { _runtime->RunFrame(kStep); }
    b2World& Box2D() { return _world->Box2D(); }
    int TouchingPairs() const { return _world->TouchingPairCount(); }

private:
    std::unique_ptr<engine::Runtime> _runtime;
    engine::Physics2DWorld* _world = nullptr;
};

// A bare Box2D world holding a copy of another world's bodies, in their creation order.
class RawScene {
public:
    explicit RawScene(b2World& source) : _world(source.GetGravity())
    {
        _world.SetAllowSleeping(false);
        std::vector<b2Body*> bodies;
        for (b2Body* b = source.GetBodyList(); b != nullptr; b = b->GetNext()) bodies.push_back(b);
        std::reverse(bodies.begin(), bodies.end());  // Box2D lists the newest body first
        for (b2Body* from : bodies) {
            b2BodyDef def;
            def.type = from->GetType();
            def.position = from->GetPosition();
            def.angle = from->GetAngle();
            def.linearVelocity = from->GetLinearVelocity();
            def.angularVelocity = from->GetAngularVelocity();
            def.linearDamping = from->GetLinearDamping();
            def.angularDamping = from->GetAngularDamping();
            def.gravityScale = from->GetGravityScale();
            def.fixedRotation = from->IsFixedRotation();
            def.bullet = from->IsBullet();
            b2Body* body = _world.CreateBody(&def);
            std::vector<b2Fixture*> fixtures;
            for (b2Fixture* f = from->GetFixtureList(); f != nullptr; f = f->GetNext()) fixtures.push_back(f);
            std::reverse(fixtures.begin(), fixtures.end());
            for (b2Fixture* f : fixtures) {
                b2FixtureDef fixture;
                fixture.shape = f->GetShape();
                fixture.density = f->GetDensity();
                fixture.friction = f->GetFriction();
                fixture.restitution = f->GetRestitution();
                fixture.restitutionThreshold = f->GetRestitutionThreshold();
                fixture.isSensor = f->IsSensor();
                body->CreateFixture(&fixture);  // default filter: everything touches everything
            }
            if (def.type == b2_dynamicBody) {
                b2MassData mass;
                from->GetMassData(&mass);
                body->SetMassData(&mass);
            }
        }
    }
    void Step() { _world.Step(kStep, 8, 3); }
    int TouchingPairs() { return TouchingPairsOf(_world); }

private:
    b2World _world;
};

// The engine scene and its bare copy for one size, warmed up together.
struct Pair {
    explicit Pair(int count) : engine(count), raw(engine.Box2D())
    {
        for (int i = 0; i < kWarmUpSteps; ++i) {
            engine.Step();
            raw.Step();
        }
    }
    EngineScene engine;
    RawScene raw;
};

Pair& PairFor(int count)
{
    static std::map<int, std::unique_ptr<Pair>> pairs;
    auto& pair = pairs[count];
    if (!pair) pair = std::make_unique<Pair>(count);
    return *pair;
}

void BM_RawBox2D(benchmark::State& state)
{
    RawScene& scene = PairFor(static_cast<int>(state.range(0))).raw;
    for (auto _ : state) scene.Step();
    state.counters["touching"] = scene.TouchingPairs();
}

void BM_EngineStep(benchmark::State& state)
{
    EngineScene& scene = PairFor(static_cast<int>(state.range(0))).engine;
    for (auto _ : state) scene.Step();
    state.counters["touching"] = scene.TouchingPairs();
}

// The whole frame of one physics step, with the frame loop around it.
void BM_EngineFrame(benchmark::State& state)
{
    EngineScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUpSteps; ++i) scene.Step();
    for (auto _ : state) scene.Frame();
    state.counters["touching"] = scene.TouchingPairs();
}

struct Sample {
    double microseconds;
    double touching;
};

// Keeps each run's time per iteration and touching pairs for the closing table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            const auto touching = run.counters.find("touching");
            samples[name.substr(0, slash)][std::stoi(name.substr(slash + 1))].push_back(
                {run.GetAdjustedRealTime(), touching == run.counters.end() ? 0.0 : touching->second.value});
        }
    }
    std::map<std::string, std::map<int, std::vector<Sample>>> samples;
};

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread SpreadOf(std::vector<double> values)
{
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

std::vector<double> TimesOf(const std::vector<Sample>& samples)
{
    std::vector<double> times;
    for (const Sample& s : samples) times.push_back(s.microseconds);
    return times;
}

int RoundsFrom(int& argc, char** argv)
{
    int rounds = 5;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
            rounds = std::max(1, std::atoi(argv[i] + 9));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return rounds;
}

}  // namespace

int main(int argc, char** argv)
{
    const int rounds = RoundsFrom(argc, argv);
    for (int round = 0; round < rounds; ++round) {
        for (int count : kSizes) {
            benchmark::RegisterBenchmark("BM_RawBox2D", BM_RawBox2D)
                ->Arg(count)
                ->Iterations(kStepsPerRound)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark("BM_EngineStep", BM_EngineStep)
                ->Arg(count)
                ->Iterations(kStepsPerRound)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    for (int count : kSizes) {
        benchmark::RegisterBenchmark("BM_EngineFrame", BM_EngineFrame)->Arg(count)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%d interleaved rounds of %d steps; times in us per step, min / median / max\n", rounds,
                kStepsPerRound);
    std::printf("%6s %26s %26s %9s %9s %8s\n", "bodies", "bare Box2D", "engine step", "touching", "(bare)",
                "ratio");
    for (const auto& [count, raw] : reporter.samples["BM_RawBox2D"]) {
        const auto& engineSamples = reporter.samples["BM_EngineStep"][count];
        const Spread r = SpreadOf(TimesOf(raw));
        const Spread e = SpreadOf(TimesOf(engineSamples));
        const double touching = engineSamples.empty() ? 0 : engineSamples.back().touching;
        char rawText[64], engineText[64];
        std::snprintf(rawText, sizeof rawText, "%.1f / %.1f / %.1f", r.min, r.median, r.max);
        std::snprintf(engineText, sizeof engineText, "%.1f / %.1f / %.1f", e.min, e.median, e.max);
        std::printf("%6d %26s %26s %9.0f %9.0f %8.2f\n", count, rawText, engineText, touching, raw.back().touching,
                    r.median > 0 ? e.median / r.median : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}
