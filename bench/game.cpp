// The whole game: the real game scene of content/ with its first level started, and
//   - Walkers/N: N enemies of the real enemy template walking the level's paths (the
//     level's own spawner is removed); the cost of one frame without drawing. Every
//     kFramesPerRound frames the walkers are replaced by fresh ones dropped along the
//     paths (untimed), so they walk rather than crowd at the tower. They are dropped on
//     the crowd's stretches (about 9 m of path, two of them over one hill), so the crowd
//     grows denser with N. WalkersSpread/N: the same, dropped over the whole path from the
//     first node to the gate (the "spread" stretches).
//   - Autoplay: the headless autoplay bot playing for kAutoplaySeconds of game time;
//     the counter "realtime" is simulated seconds per wall second.
//   - Drawing: one frame of the level with 50 walkers painted by the software renderer
//     (building the draw list and rasterising it), as a screenshot is drawn; the frame is
//     painted on several threads, so the time is wall time; the CPU column is the CPU
//     time of the whole process (every painting thread, spinning included) per frame.
//     DrawingInBands/N: the same in N bands of rows (N threads).
//   - WholeProcess: the program itself, `--headless --autoplay --seconds 60` in a fresh
//     data directory on disk (beside this program, not in a memory file system), timed
//     from exec to exit; "realtime" is simulated seconds per wall second.
//   - WalkersMemory: the peak resident memory ("peak_MB") of a fresh process holding 200
//     walkers for a round (this program run as `bench_game --hold-walkers 200`).
// The walkers' placement is bench/content/walkers.json. With --library-pairs, Box2D's broad
// phase lists every overlapping pair as the library alone does (for comparison).

#include "actors/Enemy.h"
#include "actors/EnemyMovement.h"
#include "actors/EnemySpawner.h"
#include "app/AutoplayBot.h"
#include "app/GameHost.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ProgrammableInputSource.h"
#include "engine/physics2d/Box2DPairFilter.h"
#include "engine/render/RenderHost.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ObjectTemplate.h"
#include "flow/GameManager.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerRound = 180;
constexpr int kLandingFrames = 60;
constexpr double kAutoplaySeconds = 60.0;

// Where walkers are dropped: stretches of the level's paths, each with the height to drop from.
struct DropStretch {
    float fromX, toX, y;
};

struct WalkerPlacement {
    std::string enemyTemplate;
    std::vector<DropStretch> stretches;
};

WalkerPlacement LoadPlacement(const char* stretchesKey)
{
    std::ifstream in(std::string(FLINGKEEP_BENCH_CONTENT_DIR) + "/walkers.json");
    if (!in) throw std::runtime_error("bench/content/walkers.json is missing");
    const engine::Json json = engine::Json::parse(in);
    WalkerPlacement placement;
    placement.enemyTemplate = json.at("enemyTemplate").get<std::string>();
    for (const engine::Json& s : json.at(stretchesKey)) {
        placement.stretches.push_back({s.at("fromX").get<float>(), s.at("toX").get<float>(), s.at("y").get<float>()});
    }
    return placement;
}

std::filesystem::path FreshDataDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "flingkeep-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a data directory");
    return pattern;
}

flingkeep::AppOptions GameOptions(const std::filesystem::path& dataDir, bool autoplay)
{
    flingkeep::AppOptions options;
    options.headless = true;
    options.seed = 3;
    options.seedGiven = true;
    options.dataDir = dataDir;
    options.contentDir = FLINGKEEP_CONTENT_DIR;
    options.autoplay = autoplay;
    return options;
}

// A started game in its first level, holding a given number of walkers.
class WalkerLevel {
public:
    explicit WalkerLevel(int walkers, const char* stretchesKey = "stretches")
        : _dataDir(FreshDataDirectory()), _placement(LoadPlacement(stretchesKey)), _count(walkers)
    {
        engine::Log::SetConsoleOutput(false);
        _host = std::make_unique<flingkeep::GameHost>(GameOptions(_dataDir, false));
        _host->Start();
        auto source = std::make_unique<engine::ProgrammableInputSource>();
        _input = source.get();
        Runtime().Input().AddSource(std::move(source));
        StartLevel();
        if (auto* spawner = Runtime().FindFirst<EnemySpawner>()) Runtime().Destroy(spawner->Owner());
        Refill();
    }
    ~WalkerLevel()
    {
        _host.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    engine::Runtime& Runtime() { return _host->Runtime(); }

    // One frame; false when the round is over and Refill is due.
    bool Frame()
    {
        Runtime().RunFrame(kFrame);
        return ++_roundFrames < kFramesPerRound;
    }

    // Replaces the walkers by fresh ones spread along the paths, landed and walking.
    void Refill()
    {
        for (Enemy* enemy : Runtime().FindAll<Enemy>(true)) Runtime().Destroy(enemy->Owner());
        Runtime().RunFrame(kFrame);
        const auto& enemy = Runtime().GetAssets().Load<engine::ObjectTemplate>(_placement.enemyTemplate);
        for (int i = 0; i < _count; ++i) {
            const DropStretch& s = _placement.stretches[i % _placement.stretches.size()];
            const float share =
                (static_cast<float>(i / _placement.stretches.size()) + 0.5f) /
                static_cast<float>((_count + _placement.stretches.size() - 1) / _placement.stretches.size());
            Runtime().Instantiate(enemy, engine::Vector3(s.fromX + (s.toX - s.fromX) * share, s.y, 0),
                                  engine::Quaternion::Identity());
        }
        for (int i = 0; i < kLandingFrames; ++i) Runtime().RunFrame(kFrame);
        _roundFrames = 0;
    }

    int Walking()
    {
        int walking = 0;
        for (EnemyMovement* m : Runtime().FindAll<EnemyMovement>()) {
            walking += m->State() == EnemyMovement::MovementState::FollowPath ? 1 : 0;
        }
        return walking;
    }

private:
    void StartLevel()
    {
        GameManager* game = nullptr;
        for (int i = 0; i < 1200; ++i) {
            Runtime().RunFrame(kFrame);
            game = GameManager::Instance();
            if (game != nullptr && game->IsReadyForTouch() && Runtime().Clock().frameCount > 40) break;
        }
        for (int i = 0; i < 120 && !(game != nullptr && game->IsGameStarted()); ++i) {
            if (i == 0) _input->Press({270.0f, 300.0f});
            if (i == 3) _input->Release();
            Runtime().RunFrame(kFrame);
            game = GameManager::Instance();
        }
        if (game == nullptr || !game->IsGameStarted()) throw std::runtime_error("the level did not start");
    }

    std::filesystem::path _dataDir;
    WalkerPlacement _placement;
    int _count;
    std::unique_ptr<flingkeep::GameHost> _host;
    engine::ProgrammableInputSource* _input = nullptr;
    int _roundFrames = 0;
};

void WalkFrames(benchmark::State& state, const char* stretchesKey)
{
    WalkerLevel level(static_cast<int>(state.range(0)), stretchesKey);
    long walkingSum = 0;
    long frames = 0;
    for (auto _ : state) {
        if (!level.Frame()) {
            state.PauseTiming();
            walkingSum += level.Walking();
            ++frames;
            level.Refill();
            state.ResumeTiming();
        }
    }
    state.counters["walking"] = frames > 0 ? static_cast<double>(walkingSum) / static_cast<double>(frames)
                                           : static_cast<double>(level.Walking());
}

void BM_Walkers(benchmark::State& state)
{
    WalkFrames(state, "stretches");
}

// The same walkers spread over the whole path.
void BM_WalkersSpread(benchmark::State& state)
{
    WalkFrames(state, "spread");
}

void BM_Autoplay(benchmark::State& state)
{
    engine::Log::SetConsoleOutput(false);
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path dataDir = FreshDataDirectory();
        {
            flingkeep::GameHost host(GameOptions(dataDir, true));
            host.Start();
            flingkeep::AutoplayBot bot(host.Runtime());
            const int frames = static_cast<int>(kAutoplaySeconds * 60.0);
            state.ResumeTiming();
            for (int i = 0; i < frames; ++i) {
                bot.Update();
                host.RunFrame(kFrame);
            }
            state.PauseTiming();
            state.counters["throws"] = bot.Throws();
        }
        std::filesystem::remove_all(dataDir);
        state.ResumeTiming();
    }
    state.counters["realtime"] =
        benchmark::Counter(kAutoplaySeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void DrawFrames(benchmark::State& state, int bands)
{
    if (!engine::RenderHost::OpenOffscreen(540, 960, bands)) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    {
        WalkerLevel level(50);
        auto& render = level.Runtime().GetSystem<engine::RenderSystem>();
        for (auto _ : state) {
            state.PauseTiming();
            if (!level.Frame()) level.Refill();
            state.ResumeTiming();
            render.Render();
        }
    }
    engine::RenderHost::Close();
}

void BM_Drawing(benchmark::State& state)
{
    DrawFrames(state, 0);
}

// The same frame painted in a given number of bands (threads).
void BM_DrawingInBands(benchmark::State& state)
{
    DrawFrames(state, static_cast<int>(state.range(0)));
}

// This program again, holding `walkers` walkers for a round; its peak memory in MB.
double PeakMemoryHolding(int walkers)
{
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string flag = "--hold-walkers";
    std::string count = std::to_string(walkers);
    char* argv[] = {self.data(), flag.data(), count.data(), nullptr};
    const pid_t pid = fork();
    if (pid == 0) {
        if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(126);
        execv(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the walkers' process failed");
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The program, run for a simulated minute of autoplay in a fresh data directory on disk.
void BM_WholeProcess(benchmark::State& state)
{
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    for (auto _ : state) {
        state.PauseTiming();
        std::string pattern = (self.parent_path() / "whole-process-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a data directory");
        const std::filesystem::path dataDir = pattern;
        std::string program = FLINGKEEP_PROGRAM, content = FLINGKEEP_CONTENT_DIR, data = dataDir.string();
        std::vector<std::string> args = {program, "--headless", "--autoplay", "--seconds", "60", "--seed", "1",
                                         "--data-dir", data, "--content", content};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        state.ResumeTiming();
        const pid_t pid = fork();
        if (pid == 0) {
            if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(126);
            if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        const bool ok = pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        state.PauseTiming();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
        if (!ok) {
            state.SkipWithError("the program failed");
            return;
        }
        state.ResumeTiming();
    }
    state.counters["realtime"] = benchmark::Counter(60.0 * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}

void BM_WalkersMemory(benchmark::State& state)
{
    double peak = 0;
    for (auto _ : state) peak = std::max(peak, PeakMemoryHolding(static_cast<int>(state.range(0))));
    state.counters["peak_MB"] = peak;
}

BENCHMARK(BM_Walkers)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WalkersSpread)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Autoplay)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Drawing)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_DrawingInBands)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_WholeProcess)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_WalkersMemory)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--hold-walkers") {
        WalkerLevel level(std::stoi(argv[2]));
        while (level.Frame()) {}
        return 0;
    }
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--library-pairs") {
            engine::box2d::SetPairsFilteredFirst(false);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
