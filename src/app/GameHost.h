#pragma once
// GameHost: one run of the game — the runtime, the preference store in the data
// directory, the first scene — as both the window and the headless loops use it.

#include "app/AppOptions.h"
#include "app/LevelOutcome.h"
#include "app/RecentFrameCost.h"
#include "engine/core/Json.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/RecordedRun.h"
#include "engine/input/ScriptInputSource.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Runtime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace flingkeep {

// Wall-clock cost of frames (without rendering in plain headless runs).
struct FrameStats {
    long frames = 0;
    double totalMs = 0;
    double maxMs = 0;
    void Add(double ms)
    {
        ++frames;
        totalMs += ms;
        maxMs = std::max(maxMs, ms);
    }
    double MeanMs() const { return frames > 0 ? totalMs / static_cast<double>(frames) : 0.0; }
};

// The runtime settings of the game for these options (content, seed, layer names).
engine::RuntimeSettings GameRuntimeSettings(const AppOptions& options);

class GameHost {
public:
    // Loads the --input-script first (a recording's seed, scene and preferences set up the
    // run; throws engine::InputScriptError when the script is wrong), then opens the
    // preferences and makes the runtime.
    explicit GameHost(const AppOptions& options);
    ~GameHost();

    // Loads the first scene: content/scenes/<--scene>.json, else build index 0.
    // Throws engine::ContentError when the physics settings or the scene cannot be loaded.
    void Start();
    // Runs one turn of the loop of `seconds` (a frame of the game unless the application
    // is in the background), timing it. Real time is the sum of the turns' lengths, so a
    // recording of them replays the same clock.
    void RunFrame(float seconds);
    // Real time goes on by `seconds` outside any turn of the loop (time that passed
    // before an application notification that comes between frames); not recorded.
    void AdvanceRealTime(float seconds);
    // The length of the next turn of a replayed recording, else `otherwise`.
    float NextFrameSeconds(float otherwise) const;
    // The number of turns of a replayed recording (0 when the script recorded none).
    int RecordedFrameCount() const;
    // The loaded --input-script, to be installed as an input source (once).
    std::unique_ptr<engine::ScriptInputSource> TakeInputScript() { return std::move(_script); }
    // Writes the --record file, if one was asked for; false when it could not be written.
    bool WriteRecording() const;
    // Calls the invocations due at the turn just run (turns are counted as the input
    // script counts frames, the background's included); false if one could not be made.
    bool RunInvocations();
    // Calls the named method of the first active component of that type now; false,
    // with an error line starting with `what`, when there is none.
    bool Invoke(const std::string& type, const std::string& method, const std::string& what);

    engine::Runtime& Runtime() { return *_runtime; }
    const FrameStats& Stats() const { return _stats; }
    // Why each level of the run ended (observed after every frame).
    const LevelOutcomeLog& LevelOutcomes() const { return _levelOutcomes; }
    // The cost of the frames of the last second (the debug overlay's figure).
    const RecentFrameCost& RecentCost() const { return _recent; }
    const AppOptions& Options() const { return _options; }
    // Ends the run: sends the quit notification unless it went out already, then saves
    // the preferences. False (with an error line) when the run met content problems on
    // the way (colliders left out), which fail the run.
    bool EndRun();
    // Saves the preferences (a clean exit does this too).
    void SavePreferences();
    // The JSON summary of DESIGN's report keys.
    engine::Json Report() const;
    // Closes the game (its objects are destroyed, which may still store values), saves
    // and closes the preferences. Runtime() and Report() are not to be used afterwards;
    // the destructor does it if no one did.
    void Shutdown();
    // Sets a report's "errors" and "warnings" to every such line logged so far, so lines
    // of the shutdown reach a report made before it.
    void UpdateLogLines(engine::Json& report) const;

    // Adds keys about the game's state to this host's reports, in the order added.
    using ReportContributor = std::function<void(const engine::Runtime& runtime, engine::Json& report)>;
    void AddReportContributor(ReportContributor contributor);
    // Only the keys the contributors add (the game's state), for the progress line.
    engine::Json GameKeys() const;

private:
    void ApplyRecordedRun(const engine::RecordedRun& run);

    AppOptions _options;
    std::unique_ptr<engine::ScriptInputSource> _script;
    std::vector<float> _replayedFrameSeconds;
    std::optional<engine::PreferenceMap> _replayedPreferences;
    std::unique_ptr<engine::PreferenceStore> _preferences;
    std::unique_ptr<engine::Runtime> _runtime;
    std::unique_ptr<engine::InputRecorder> _recorder;
    engine::RecordedRun _startOfRun;
    double _realSeconds = 0;
    FrameStats _stats;
    LevelOutcomeLog _levelOutcomes;
    RecentFrameCost _recent;
    std::uint64_t _firstLogLine = 0;
    std::vector<ReportContributor> _reportContributors;
};

}  // namespace flingkeep
