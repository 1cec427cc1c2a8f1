#pragma once
// GameHost: one run of the game — the runtime, the preference store in the data
// directory, the first scene — as both the window and the headless loops use it.

#include "app/AppOptions.h"
#include "engine/core/Json.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Runtime.h"

#include <cstdint>
#include <functional>
#include <memory>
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
    explicit GameHost(const AppOptions& options);
    ~GameHost();

    // Loads the first scene: content/scenes/<--scene>.json, else build index 0.
    // Throws engine::ContentError when the scene cannot be built.
    void Start();
    // Runs one frame of `seconds`, timing it.
    void RunFrame(float seconds);
    // Calls the invocations due at the frame just run; false if one could not be made.
    bool RunInvocations();

    engine::Runtime& Runtime() { return *_runtime; }
    const FrameStats& Stats() const { return _stats; }
    const AppOptions& Options() const { return _options; }
    // Saves the preferences (a clean exit does this too).
    void SavePreferences();
    // The JSON summary of DESIGN's report keys.
    engine::Json Report() const;

    // Adds keys about the game's state to this host's reports, in the order added.
    using ReportContributor = std::function<void(const engine::Runtime& runtime, engine::Json& report)>;
    void AddReportContributor(ReportContributor contributor);

private:
    AppOptions _options;
    std::unique_ptr<engine::PreferenceStore> _preferences;
    std::unique_ptr<engine::Runtime> _runtime;
    FrameStats _stats;
    std::uint64_t _firstLogLine = 0;
    std::vector<ReportContributor> _reportContributors;
};

}  // namespace flingkeep
