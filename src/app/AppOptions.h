#pragma once
// AppOptions: the command line of flingkeep, parsed and checked.

#include "engine/scene/UtcClock.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace flingkeep {

// "--invoke Type.Method@N": call Method of the first Type component after frame N.
struct Invocation {
    std::string type;
    std::string method;
    int frame = 0;
};

struct AppOptions {
    bool headless = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::uint64_t seed = 0;
    bool seedGiven = false;  // --seed was on the command line (it wins over a recording's)
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    std::string scene;
    std::filesystem::path inputScript;
    bool autoplay = false;
    float autoplaySkill = 1.0f;  // 0 (only starts the levels) to 1 (the best the bot plays)
    std::optional<int> startLevel;  // --level: the one-based level to start at
    // --balance-report: plays levels with the bot at several skills and writes a page.
    std::filesystem::path balanceReport;
    int balanceFirstLevel = 1;
    int balanceLastLevel = 15;
    int balanceSeeds = 5;
    std::vector<float> balanceSkills{0.0f, 0.5f, 1.0f};
    std::filesystem::path report;
    std::filesystem::path record;
    // --collector-url: deliver analytics to this collector (over the scene's setting); the
    // token from --collector-token or $FLINGKEEP_COLLECTOR_TOKEN.
    std::string collectorUrl;
    std::string collectorToken;
    std::string screenshot;  // a file name, or a pattern with the frame number (ScreenshotNames)
    std::vector<int> screenshotFrames;  // ascending, no repeats; {1} when none is given
    int screenshotEvery = 0;  // also every n-th frame (0: none)
    std::vector<Invocation> invocations;
    bool validate = false;
    bool progress = false;  // the progress line of headless runs even off a terminal
    bool verbose = false;  // also the information lines of start-up
    // Headless: the UTC moment the simulated date and time start at.
    engine::UtcClock::TimePoint utcStart = engine::UtcClock::DefaultStart();
    bool utcStartGiven = false;  // --utc-start was on the command line (it wins over a recording's)
};

// The outcome of parsing: options to run with, or an exit status (after --help, or
// after an error that has been printed).
struct ParseResult {
    std::optional<AppOptions> options;
    int exitCode = 0;
};

ParseResult ParseCommandLine(int argc, char** argv);

// Parses a level range "4" or "1-15" (one-based, first <= last); nullopt otherwise.
std::optional<std::pair<int, int>> ParseLevelRange(const std::string& text);

// Parses "Type.Method@N"; nullopt when it does not have that form.
std::optional<Invocation> ParseInvocation(const std::string& text);

// The default data directory: $XDG_DATA_HOME/flingkeep, else ~/.local/share/flingkeep.
std::filesystem::path DefaultDataDirectory();

}  // namespace flingkeep
