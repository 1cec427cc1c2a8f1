#include "app/GameHost.h"

#include "app/AllTypes.h"
#include "app/GameReport.h"
#include "app/InputSetup.h"
#include "app/NameChecks.h"
#include "app/ReportFile.h"
#include "app/ToolkitReport.h"
#include "common/Layers.h"
#include "engine/core/HeapUsage.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/EncryptedPreferenceKey.h"
#include "engine/prefs/Preferences.h"
#include "engine/runtime/SystemSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ContentProblems.h"
#include "engine/scene/UtcClock.h"
#include "framework/analytics/CollectorDelivery.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <variant>
#include <vector>

namespace flingkeep {
namespace {
// FNV-1a over every object's name, activity and exact placement, in hierarchy order: two
// runs with the same seed and input end with the same hash.
std::string StateHash(const engine::Runtime& runtime)
{
    // The offset basis and, below, the prime of 64-bit FNV-1a. Each byte is mixed in by xor and
    // then multiplication, so the hash depends on the order of the bytes and with it on the order
    // of the objects.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
    };
    for (engine::SceneObject* root : runtime.Roots()) {
        root->VisitHierarchy([&](engine::SceneObject& o) {
            mix(o.Name().data(), o.Name().size());
            const bool active = o.IsActiveSelf();
            mix(&active, sizeof active);
            const engine::Vector3 p = o.GetTransform().LocalPosition();
            const engine::Quaternion q = o.GetTransform().LocalRotation();
            // Hashed as raw float bytes, so the smallest difference in placement counts, and 0.0
            // differs from -0.0.
            const float values[] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
            mix(values, sizeof values);
        });
    }
    // Room for 16 hex digits and the terminating zero; leading zeros are kept, so the text has a
    // fixed length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace

engine::RuntimeSettings GameRuntimeSettings(const AppOptions& options)
{
    engine::RuntimeSettings settings;
    settings.contentRoot = options.contentDir;
    settings.seed = options.seed;
    settings.layerNames = common::Layers::Names();
    settings.dataDirectory = options.dataDir;
    settings.headless = options.headless;
    return settings;
}

void GameHost::AddReportContributor(ReportContributor contributor)
{
    _reportContributors.push_back(std::move(contributor));
}

GameHost::GameHost(const AppOptions& options) : _options(options)
{
    // The report counts every line of the run, from reading the input script on.
    _firstLogLine = engine::Log::NextSequence();
    if (!_options.inputScript.empty()) {
        _script = engine::ScriptInputSource::LoadFile(_options.inputScript.string(), WorldToScreenOfMainCamera());
        ApplyRecordedRun(_script->Run());
    }
    RegisterAllTypes();
    std::string collectorToken = _options.collectorToken;
    if (const char* fromEnvironment = std::getenv("FLINGKEEP_COLLECTOR_TOKEN");
        collectorToken.empty() && fromEnvironment) {
        collectorToken = fromEnvironment;
    }
    TeskWorks::Analytics::CollectorDelivery::OverrideTarget(_options.collectorUrl, collectorToken);
    engine::EncryptedPreferenceKey::LoadFromEnvironment(_options.verbose);
    if (_replayedPreferences) {
        // A replay starts from the recorded preferences, in memory: the data directory's
        // own preferences are neither read nor changed.
        _preferences = std::make_unique<engine::PreferenceStore>(std::filesystem::path());
        for (const auto& entry : *_replayedPreferences) {
            const std::string& key = entry.first;
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int>) _preferences->SetInt(key, v);
                    if constexpr (std::is_same_v<T, float>) _preferences->SetFloat(key, v);
                    if constexpr (std::is_same_v<T, std::string>) _preferences->SetString(key, v);
                },
                entry.second);
        }
    } else {
        _preferences = std::make_unique<engine::PreferenceStore>(_options.dataDir / "preferences.db");
    }
    if (_options.startLevel) {
        // The level manager reads the current level when the game scene starts.
        _preferences->SetInt("CurrentLevel", *_options.startLevel - 1);
    }
    engine::RuntimeSettings settings = GameRuntimeSettings(_options);
    settings.preferences = _preferences.get();
    // A replay leaves the data directory alone: its preferences stay in memory (above) and
    // its analytics and publisher records go to no file there.
    if (_replayedPreferences) settings.dataDirectory.clear();
    _runtime = std::make_unique<engine::Runtime>(std::move(settings));
    engine::RuntimeScope scope(*_runtime);
    AddGameReport(*this);
    AddToolkitReport(*this);
    _runtime->SetRealTimeSource([this] { return _realSeconds; });
    // One clock for dates: the wall clock in a window, a simulated one in headless runs.
    if (_options.headless) {
        engine::UtcClock::StartAt(_options.utcStart);
    } else {
        engine::UtcClock::UseWallClock();
    }
    if (!_options.record.empty()) {
        _recorder = std::make_unique<engine::InputRecorder>();
        _recorder->Attach(_runtime->Input());
        _startOfRun.seed = _options.seed;
        _startOfRun.utcStart = engine::UtcClock::FormatIso8601(engine::UtcClock::Now());
        if (!_options.scene.empty()) _startOfRun.scene = _options.scene;
        _startOfRun.preferences = _preferences->Values();
    }
}

void GameHost::ApplyRecordedRun(const engine::RecordedRun& run)
{
    const std::string script = _options.inputScript.string();
    if (run.seed) {
        if (!_options.seedGiven) {
            _options.seed = *run.seed;
        } else if (_options.seed != *run.seed) {
            engine::Log::Warning("--seed {} differs from the seed {} recorded in {}: the replay takes another course",
                                 _options.seed, *run.seed, script);
        }
    }
    if (run.scene && _options.scene.empty()) {
        if (const std::string problem = SceneNameProblem(*run.scene); !problem.empty()) {
            throw engine::InputScriptError(script + ": \"scene\": " + problem);
        }
        _options.scene = *run.scene;
    }
    if (run.utcStart) {
        const auto start = engine::UtcClock::ParseIso8601(*run.utcStart);
        if (!start) {
            throw engine::InputScriptError(script + ": \"utc_start\": \"" + Abbreviated(*run.utcStart) +
                                           "\" is not a UTC date and time of the form YYYY-MM-DDTHH:MM:SSZ from 1970 "
                                           "to 2199");
        }
        if (!_options.utcStartGiven) {
            _options.utcStart = *start;
        } else if (_options.utcStart != *start) {
            engine::Log::Warning("--utc-start differs from the UTC start {} recorded in {}: the replay takes another "
                                 "course",
                                 *run.utcStart, script);
        }
    }
    _replayedPreferences = run.preferences;
    _replayedFrameSeconds = run.frameSeconds;
}

float GameHost::NextFrameSeconds(float otherwise) const
{
    const auto next = static_cast<std::size_t>(_runtime->Clock().hostFrames);
    return next < _replayedFrameSeconds.size() ? _replayedFrameSeconds[next] : otherwise;
}

int GameHost::RecordedFrameCount() const
{
    return static_cast<int>(_replayedFrameSeconds.size());
}

bool GameHost::WriteRecording() const
{
    // No recorder means that no recording was asked for, which counts as success.
    if (!_recorder) return true;
    return WriteFileAtomically(_options.record, engine::InputRecorder::ScriptText(_recorder->ToScript(_startOfRun)),
                               "--record");
}

bool GameHost::EndRun()
{
    engine::RuntimeScope scope(*_runtime);
    // Ending the program is the application quitting, whoever asked for it.
    if (!_runtime->IsQuitNotified()) {
        _runtime->NotifyApplicationQuit();
    }
    SavePreferences();
    const int problems = engine::ContentProblems::Count();
    if (problems > 0) {
        engine::Log::Error("the content had {} {} during the run (see the errors above)", problems,
                           problems == 1 ? "problem" : "problems");
    }
    return problems == 0;
}

GameHost::~GameHost()
{
    Shutdown();
}

void GameHost::Shutdown()
{
    if (_runtime == nullptr && _preferences == nullptr) return;
    if (_recorder && _runtime) _recorder->Detach(_runtime->Input());
    _runtime.reset();
    SavePreferences();
    // Closing the store saves what is still unsaved (and logs if it cannot).
    _preferences.reset();
}

void GameHost::SavePreferences()
{
    // The run ends here: the last save may wait a moment for a lock.
    if (_preferences) {
        _preferences->SaveAtEnd();
    }
}

void GameHost::Start()
{
    engine::RuntimeScope scope(*_runtime);
    // Every scene relies on the physics settings: a physics.json that does not load ends the
    // run here, before the first scene, instead of leaving every layer touching every layer.
    engine::SystemSettings::FromContent(_runtime->GetAssets(), _options.seed);
    if (!_options.scene.empty()) {
        _runtime->LoadSceneNow("scenes/" + _options.scene + ".json");
    } else {
        _runtime->LoadSceneNow(0);
    }
}

void GameHost::AdvanceRealTime(float seconds)
{
    _realSeconds += seconds;
}

void GameHost::RunFrame(float seconds)
{
    if (_recorder) _recorder->AddFrame(seconds);
    _realSeconds += seconds;
    const int framesBefore = _runtime->Clock().frameCount;
    const auto begin = std::chrono::steady_clock::now();
    _runtime->RunFrame(seconds);
    // A save that met a locked store (it never waits) is tried again.
    _preferences->RetryFailedSave();
    const auto end = std::chrono::steady_clock::now();
    _levelOutcomes.Observe(*_runtime);
    if (_runtime->Clock().frameCount == framesBefore) {
        return;  // a turn in the background: no frame to count
    }
    const double ms = std::chrono::duration<double, std::milli>(end - begin).count();
    _stats.Add(ms);
    _recent.Add(_realSeconds, ms);
}

bool GameHost::RunInvocations()
{
    engine::RuntimeScope scope(*_runtime);
    bool ok = true;
    // Counted in the loop's frames, as input scripts are: a call may come while the
    // application is in the background, as a store's or an advertiser's answer can.
    const int frame = _runtime->Clock().hostFrames;
    for (const Invocation& call : _options.invocations) {
        if (call.frame != frame) continue;
        const std::string what = fmt::format("--invoke {}.{}@{}", call.type, call.method, call.frame);
        ok = Invoke(call.type, call.method, what) && ok;
    }
    return ok;
}

engine::Json GameHost::GameKeys() const
{
    engine::RuntimeScope scope(*_runtime);
    engine::Json keys = engine::Json::object();
    for (const ReportContributor& contributor : _reportContributors) {
        contributor(*_runtime, keys);
    }
    return keys;
}

bool GameHost::Invoke(const std::string& type, const std::string& method, const std::string& what)
{
    engine::RuntimeScope scope(*_runtime);
    const int frame = _runtime->Clock().frameCount;
    engine::Component* target = nullptr;
    for (engine::Component* c : _runtime->AllComponents()) {
        if (c != nullptr && c->IsAlive() && c->TypeName() == type && c->Owner().IsActiveInHierarchy()) {
            target = c;
            break;
        }
    }
    if (target == nullptr) {
        engine::Log::Error("{}: no active {} component at frame {}", what, type, frame);
        return false;
    }
    auto call = target->FindMethod(method);
    if (!call) {
        engine::Log::Error("{}: {} has no method named {}", what, type, method);
        return false;
    }
    _runtime->Guard(target, method.c_str(), call);
    return true;
}

engine::Json GameHost::Report() const
{
    engine::RuntimeScope scope(*_runtime);
    using engine::Json;
    Json report = Json::object();
    report["frames"] = _runtime->Clock().frameCount;
    report["simulated_seconds"] = _runtime->Clock().unscaledTime;
    report["scene"] = _runtime->SceneName();
    report["level_index"] = nullptr;
    report["game_state"] = nullptr;
    report["levels_won"] = nullptr;
    report["levels_lost"] = nullptr;
    report["coins"] = nullptr;
    report["turrets_bought"] = nullptr;
    report["tower_hp"] = nullptr;
    report["enemies_alive"] = nullptr;
    for (const ReportContributor& contributor : _reportContributors) {
        contributor(*_runtime, report);
    }
    UpdateLogLines(report);
    report["state_hash"] = StateHash(*_runtime);
    report["frame_ms_mean"] = _stats.MeanMs();
    report["frame_ms_max"] = _stats.maxMs;
    // What the game holds on the heap as the run ends (the soak script fits its growth).
    report["heap_bytes"] = engine::HeapBytesInUse();
    return report;
}

void GameHost::UpdateLogLines(engine::Json& report) const
{
    // Both lists are built anew and replace the old ones whole, so a repeated call does not double
    // the lines.
    engine::Json errors = engine::Json::array();
    engine::Json warnings = engine::Json::array();
    for (const engine::LogLine& line : engine::Log::Captured()) {
        // Leaves out lines logged before this host was made, for instance by the level check that
        // precedes it.
        if (line.sequence < _firstLogLine) continue;
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        if (line.level == engine::LogLevel::Warning) warnings.push_back(line.text);
    }
    report["errors"] = errors;
    report["warnings"] = warnings;
}

}  // namespace flingkeep
