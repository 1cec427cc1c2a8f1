// Start-up and memory of the program itself, each run in a fresh process:
//   - ColdStart: `flingkeep --headless --frames 1` from a fresh data directory, the wall
//     time from launch to exit (content loaded, the first frame run, preferences saved).
//   - AutoplayMemory: `flingkeep --headless --autoplay --seconds 60`; the counter
//     "peak_MB" is the process's peak resident memory.
// The program's path comes from the build (FLINGKEEP_PROGRAM).

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct ProcessRun {
    double wallMs = 0;
    double peakMb = 0;
};

// Runs the program with these arguments (its output discarded) and waits for it.
ProcessRun RunProgram(std::vector<std::string> arguments)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "flingkeep-bench-start-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a data directory");
    const std::filesystem::path dataDir = pattern;
    arguments.insert(arguments.begin(), {FLINGKEEP_PROGRAM, "--headless", "--data-dir", dataDir.string()});
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);

    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr) {
            _exit(126);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("cannot run the program");
    const auto end = std::chrono::steady_clock::now();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the program failed");
    return {std::chrono::duration<double, std::milli>(end - begin).count(),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void BM_ColdStart(benchmark::State& state)
{
    double peak = 0;
    for (auto _ : state) {
        const ProcessRun run = RunProgram({"--frames", "1"});
        state.SetIterationTime(run.wallMs / 1000.0);
        peak = std::max(peak, run.peakMb);
    }
    state.counters["peak_MB"] = peak;
}

void BM_AutoplayMemory(benchmark::State& state)
{
    double peak = 0;
    for (auto _ : state) {
        const ProcessRun run = RunProgram({"--autoplay", "--seconds", "60", "--seed", "3"});
        state.SetIterationTime(run.wallMs / 1000.0);
        peak = std::max(peak, run.peakMb);
    }
    state.counters["peak_MB"] = peak;
}

BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_AutoplayMemory)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
