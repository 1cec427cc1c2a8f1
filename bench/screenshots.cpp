// Screenshots on demand: a headless run of 3300 frames with and without
// "--screenshot F --screenshot-frame 3300", through the program's own entry point. Only
// the frame asked for is drawn, so the run with the screenshot should cost the plain
// run plus one software-drawn frame: the closing table shows the ratio (goal: under 2).

#include "app/FlingKeepApp.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kFrames = "3300";

std::filesystem::path Scratch()
{
    return std::filesystem::temp_directory_path() / ("flingkeep-bench-screenshots-" + std::to_string(getpid()));
}

// One headless run from a fresh data directory (so every run plays the same levels).
int Run(bool screenshot)
{
    const std::filesystem::path dir = Scratch();
    std::filesystem::remove_all(dir / "data");
    std::vector<std::string> args = {
        "flingkeep",           "--headless", "--autoplay",           "--frames", kFrames, "--content",
        FLINGKEEP_CONTENT_DIR, "--data-dir", (dir / "data").string()};
    if (screenshot) {
        args.insert(args.end(), {"--screenshot", (dir / "shot.png").string(), "--screenshot-frame", kFrames});
    }
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    return flingkeep::RunApplication(static_cast<int>(argv.size()), argv.data());
}

void BM_PlainRun(benchmark::State& state)
{
    for (auto _ : state) {
        if (Run(false) != 0) state.SkipWithError("the plain run failed");
    }
}

void BM_RunWithScreenshot(benchmark::State& state)
{
    for (auto _ : state) {
        if (Run(true) != 0) state.SkipWithError("the run with a screenshot failed");
    }
}

BENCHMARK(BM_PlainRun)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunWithScreenshot)->Iterations(3)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                times[run.benchmark_name().substr(0, run.benchmark_name().find('/'))] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    engine::Log::SetConsoleOutput(false);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double plain = reporter.times["BM_PlainRun"];
    const double shot = reporter.times["BM_RunWithScreenshot"];
    std::printf("\n%s frames: plain %.0f ms, with --screenshot-frame %s %.0f ms, ratio %.2f (goal < 2)\n", kFrames,
                plain, kFrames, shot, plain > 0 ? shot / plain : 0.0);
    std::filesystem::remove_all(Scratch());
    benchmark::Shutdown();
    return 0;
}
