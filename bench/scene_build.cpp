// Scene building: a scene file of N root objects, each with one child, is built and
// discarded (what --validate does for every scene), and built, opened and replaced by an
// empty scene (what a scene change does). Both should grow linearly with N; the
// benchmark reports the fitted complexity.

#include "engine/core/Log.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path ContentWithObjects(int count)
{
    const auto root = std::filesystem::temp_directory_path() / ("flingkeep-bench-scene-" + std::to_string(count));
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "build.json") << R"({"scenes": ["scenes/empty.json", "scenes/many.json"]})";
    std::ofstream(root / "scenes" / "empty.json") << R"({"objects": []})";
    std::ofstream scene(root / "scenes" / "many.json");
    scene << R"({"objects": [)";
    for (int i = 0; i < count; ++i) {
        scene << (i == 0 ? "" : ",") << R"({"name": "Object)" << i << R"(", "children": [{"name": "Child"}]})";
    }
    scene << "]}";
    return root;
}

void BuildAndDiscard(benchmark::State& state)
{
    const auto content = ContentWithObjects(static_cast<int>(state.range(0)));
    engine::Runtime runtime(engine::RuntimeSettings{content});
    for (auto _ : state) runtime.CheckSceneFile("scenes/many.json");
    state.SetComplexityN(state.range(0));
}

void OpenAndReplace(benchmark::State& state)
{
    const auto content = ContentWithObjects(static_cast<int>(state.range(0)));
    engine::Runtime runtime(engine::RuntimeSettings{content});
    for (auto _ : state) {
        runtime.LoadSceneNow(1);
        runtime.LoadSceneNow(0);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BuildAndDiscard)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(OpenAndReplace)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

int main(int argc, char** argv)
{
    engine::RegisterEngineTypes();
    engine::Log::SetConsoleOutput(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
