// Loading an animation clip of N keys that share one time (a hostile or generated file):
// it should grow linearly with N; the benchmark reports the fitted complexity.

#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path ContentWithKeys(int count)
{
    const auto root = std::filesystem::temp_directory_path() / ("flingkeep-bench-clip-" + std::to_string(count));
    std::filesystem::create_directories(root / "animation");
    std::ofstream clip(root / "animation" / "clip.json");
    clip << R"({"length": 1, "loop": false, "bones": {"Head": [)";
    for (int i = 0; i < count; ++i)
        clip << (i == 0 ? "" : ",") << R"({"time": 0.5, "rotation": [0, 0, )" << i % 90 << "]}";
    clip << "]}}";
    return root;
}

void LoadEqualTimeKeys(benchmark::State& state)
{
    engine::Log::SetConsoleOutput(false);
    const auto content = ContentWithKeys(static_cast<int>(state.range(0)));
    engine::Runtime runtime(engine::RuntimeSettings{content});  // registers the asset loaders
    for (auto _ : state) {
        engine::Assets assets(content);
        benchmark::DoNotOptimize(&assets.Load<engine::AnimationClip>("animation/clip.json"));
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(LoadEqualTimeKeys)->RangeMultiplier(4)->Range(1 << 10, 1 << 17)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();
