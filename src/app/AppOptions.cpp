/*
 * Turns the command line into checked AppOptions, or into an exit status once the reason has been
 * printed. Validators attached to the options judge each value alone while CLI11 parses.
 * ParseCommandLine then locates the content, converts the values kept as text (level range,
 * invocations, start time) and refuses options that do not go together. The first problem found
 * ends the work, so a later check can rely on the earlier ones. Nothing is run from here; the
 * caller gets either options or a status.
 */
#include "app/AppOptions.h"

#include "app/ContentLocation.h"
#include "app/NameChecks.h"
#include "app/ScreenshotNames.h"
#include "engine/platform/OutputFile.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string_view>

namespace flingkeep {

// Cuts the text at its first dot and its last @. For Tower.PlayFirework@120 these are at 5 and 18,
// so the type is the first 5 characters, the method the 12 from index 6, and the frame 120.
std::optional<Invocation> ParseInvocation(const std::string& text)
{
    // Type.Method@N: two identifiers and a frame of 1 to 9 digits.
    const std::size_t at = text.rfind('@');
    const std::size_t dot = text.find('.');
    if (at == std::string::npos || dot == std::string::npos || dot > at) return std::nullopt;
    // The views point into text, which outlives them; the result gets its own strings.
    const std::string_view all(text);
    const std::string_view type = all.substr(0, dot), method = all.substr(dot + 1, at - dot - 1);
    const std::string_view frame = all.substr(at + 1);
    // Digits only and at most nine of them means at most 999999999, which fits a 32-bit int, so
    // the stoi below cannot throw. Frame 0 is accepted.
    if (!IsIdentifier(type) || !IsIdentifier(method) || frame.empty() || frame.size() > 9 ||
        frame.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return Invocation{std::string(type), std::string(method), std::stoi(std::string(frame))};
}

std::filesystem::path DefaultDataDirectory()
{
    // A variable that is set but empty counts as unset, so the path never starts from an empty
    // base.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "flingkeep";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "flingkeep";
    }
    // With neither variable usable, the directory depends on where the program was started.
    return std::filesystem::current_path() / "flingkeep-data";
}

namespace {

// The longest run: about 11.5 days of simulated time at 60 frames a second.
constexpr long long kMaxFrames = 60'000'000;
// 60,000,000 / 60 = 1,000,000 seconds, so both ways of giving the length share one limit.
constexpr double kMaxSeconds = static_cast<double>(kMaxFrames) / 60.0;

// A whole number from 1 to kMaxFrames, checked on the text before it is converted.
CLI::Validator FrameCount()
{
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            long long value = 0;
            const char* end = text.data() + text.size();
            const auto [ptr, error] = std::from_chars(text.data(), end, value);
            // Each test catches something else: error an empty text or a number too large for long
            // long, ptr a tail such as the x of 12x, and the range zero and negative numbers.
            if (error != std::errc() || ptr != end || value < 1 || value > kMaxFrames) {
                return "expected a whole number of frames from 1 to " + std::to_string(kMaxFrames) + ", got '" + text +
                       "'";
            }
            // CLI11 takes an empty answer as acceptance and any other text as the error to show.
            return {};
        },
        "FRAMES in [1, " + std::to_string(kMaxFrames) + "]");
}

// A finite number of seconds above 0 and at most kMaxSeconds.
CLI::Validator SecondsCount()
{
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            // strtod also reads inf and nan, and turns 1e999 into infinity, so isfinite is needed
            // beside the range. The end pointer refuses a tail such as the s of 10s.
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || !(value > 0) ||
                value > kMaxSeconds) {
                return "expected a number of seconds above 0 and at most " +
                       std::to_string(static_cast<long long>(kMaxSeconds)) + ", got '" + text + "'";
            }
            return {};
        },
        "SECONDS in (0, " + std::to_string(static_cast<long long>(kMaxSeconds)) + "]");
}

// A seed: a whole number from 0 to 2^64 - 1, digits only (no sign, which would wrap).
CLI::Validator SeedNumber()
{
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [ptr, error] = std::from_chars(text.data(), end, value);
            // The empty test comes first because front() must not be called on an empty string.
            // One above the maximum, 18446744073709551616, is reported by from_chars as out of
            // range.
            if (text.empty() || text.front() < '0' || text.front() > '9' || error != std::errc() || ptr != end) {
                return "expected a whole number from 0 to 18446744073709551615, got '" + text + "'";
            }
            return {};
        },
        "SEED in [0, 2^64 - 1]");
}

// A skill of the bot: a number from 0 to 1 (not NaN, which every range check lets by).
CLI::Validator Skill()
{
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            // An empty text has to be refused by itself: strtod gives 0 for it with nothing left
            // over, which would pass as a skill of 0.
            if (text.empty() || end != text.c_str() + text.size() || !(value >= 0.0 && value <= 1.0)) {
                return "expected a skill from 0 to 1, got '" + text + "'";
            }
            return {};
        },
        "SKILL in [0, 1]");
}

// A file the run writes at its end: refused at the start when it could not be written.
CLI::Validator OutputFile()
{
    // The text from OutputFileProblem is the validator's answer as it stands, so an empty one
    // accepts the file.
    return CLI::Validator([](const std::string& text) { return engine::OutputFileProblem(text); }, "FILE");
}

// The data directory: a directory, or a name where one can be made.
CLI::Validator DataDirectory()
{
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            std::error_code error;
            // The overloads with an error code do not throw. A path whose status cannot be read
            // counts as not existing here and is accepted like a new name.
            if (std::filesystem::exists(text, error) && !std::filesystem::is_directory(text, error)) {
                return "'" + text + "' is not a directory";
            }
            return {};
        },
        "DIR");
}

// The most levels one balance report plays (each several times over).
constexpr int kMaxBalanceLevels = 100;

}  // namespace

// Splits at the first dash: 1-15 gives 1 and 15, and 4 stands for 4 to 4. In 1-2-3 the second part
// is 2-3, which is not all digits, so the text is refused, as are 3- and -3 for their empty part.
std::optional<std::pair<int, int>> ParseLevelRange(const std::string& text)
{
    // "N" or "N-M", each of 1 to 6 digits.
    const auto number = [](std::string_view digits) -> std::optional<int> {
        // Six digits reach at most 999999, which stoi can convert on every platform with a 32-bit
        // int.
        if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string_view::npos) {
            return std::nullopt;
        }
        return std::stoi(std::string(digits));
    };
    const std::size_t dash = text.find('-');
    // Without a dash the length is npos, and substr then takes the whole text.
    const auto first = number(std::string_view(text).substr(0, dash));
    const auto last = dash == std::string::npos ? first : number(std::string_view(text).substr(dash + 1));
    // Both parts are known to hold a value before they are dereferenced, so the order of these
    // tests matters.
    if (!first || !last || *first < 1 || *last < *first) return std::nullopt;
    return std::make_pair(*first, *last);
}

// Declares the options, parses, then checks in order. A result without options carries the status
// to exit with: 0 after help or the version, 2 after any error.
ParseResult ParseCommandLine(int argc, char** argv)
{
    CLI::App cli{"Fling Keep: defend the tower by flinging the enemies that walk to it."};
    cli.set_version_flag("--version", "flingkeep 0.1.0");
    // The options below keep references to o and to the local strings and lists, and parse writes
    // through them, so these must stay alive and in place until it has returned.
    AppOptions o;
    std::vector<std::string> invocations;
    std::string contentDir;

    cli.add_flag("--headless", o.headless, "Run without a window on a simulated clock (1/60 s a frame)");
    auto* frames = cli.add_option("--frames", o.frames, "Headless: number of frames to run")->check(FrameCount());
    auto* seconds = cli.add_option("--seconds", o.seconds, "Headless: simulated seconds to run")->check(SecondsCount());
    // A run has one length: giving both a frame count and a time is a parse error.
    frames->excludes(seconds);
    auto* seed = cli.add_option("--seed", o.seed, "Random seed of the run (with --balance-report: the first of its seeds, default 1)")->check(SeedNumber());
    cli.add_option("--data-dir", o.dataDir, "Directory of the preferences and SDK records")->check(DataDirectory());
    cli.add_option("--content", contentDir,
                   "Content directory (default: $FLINGKEEP_CONTENT, else ../share/games/flingkeep from the program's "
                   "directory)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--scene", o.scene, "Start content/scenes/NAME.json instead of the bootstrap scene");
    cli.add_option("--input-script", o.inputScript, "Headless: replay a JSON input script")->check(CLI::ExistingFile);
    cli.add_flag("--autoplay", o.autoplay, "Headless: let the bot play");
    auto* skill = cli.add_option("--autoplay-skill", o.autoplaySkill,
                                 "Headless: the bot's skill, from 0 (starts the level, then only watches) to 1 (the "
                                 "best it plays, the default); implies --autoplay")
                      ->check(Skill());
    cli.add_option("--level", o.startLevel,
                   "Start at level N (1 or more): the stored current level is set to it before the game starts")
        ->check(CLI::Range(1, 1'000'000));
    // Kept as text because the range is split and its size checked only after parsing.
    std::string balanceLevels;
    auto* balance = cli.add_option("--balance-report", o.balanceReport,
                                   "Play levels headless with the bot at a few skills and write an HTML page of the "
                                   "results to FILE, then exit")
                       ->check(OutputFile());
    cli.add_option("--levels", balanceLevels,
                   "Balance report: the levels to play, such as 1-15 or 4 (default 1-15), at most " +
                       std::to_string(kMaxBalanceLevels))
        ->needs(balance);
    cli.add_option("--seeds", o.balanceSeeds, "Balance report: seeds per level and skill, 1 to 100 (default 5)")
        ->check(CLI::Range(1, 100))
        ->needs(balance);
    // The comma splits the list before the check, so 0,0.5,1 is judged as three separate skills.
    cli.add_option("--skills", o.balanceSkills, "Balance report: the bot's skills, such as 0,0.5,1 (the default)")
        ->delimiter(',')
        ->check(Skill())
        ->needs(balance);
    cli.add_option("--report", o.report, "Write a JSON summary of the run to FILE at exit")->check(OutputFile());
    cli.add_option("--collector-url", o.collectorUrl,
                   "Deliver every analytics record to the flingkeep-collector at URL (http:// or https://)")
        ->check([](const std::string& url) {
            return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0 ? std::string()
                                                                                 : "not an http:// or https:// address: " + url;
        });
    cli.add_option("--collector-token", o.collectorToken,
                   "The collector's ingest token of this build (default: $FLINGKEEP_COLLECTOR_TOKEN)");
    cli.add_option("--record", o.record,
                   "Write the run's input, frame times, seed and start clock to FILE (an input script that "
                   "--headless --input-script replays)")
        ->check(OutputFile());
    // The pattern is not checked here, because whether it needs a frame number depends on how many
    // frames are chosen.
    auto* shot = cli.add_option("--screenshot", o.screenshot,
                                "Headless: save PNGs of the chosen frames to FILE, or to a pattern such as "
                                "shot-%05d.png for several (%d is the frame number)");
    cli.add_option("--screenshot-frame", o.screenshotFrames, "Frames to capture, such as 60,460,900 (default 1)")
        ->delimiter(',')
        ->check(FrameCount())
        ->needs(shot);
    // The check demands at least 1, which leaves 0 free to mean that no interval was given.
    cli.add_option("--screenshot-every", o.screenshotEvery, "Capture every N-th frame")
        ->check(FrameCount())
        ->needs(shot);
    cli.add_option("--invoke", invocations, "Call Type.Method of the first such component at frame N (Type.Method@N)");
    std::string utcStart;
    auto* utcStartOption = cli.add_option("--utc-start", utcStart,
                                          "Headless: the UTC date and time the run starts at "
                                          "(YYYY-MM-DDTHH:MM:SSZ, default 2026-01-01T00:00:00Z)");
    cli.add_flag("--validate", o.validate, "Load every content file, check the level rules and exit");
    cli.add_flag("--progress", o.progress,
                 "Headless: show the progress line even when standard error is not a terminal");
    cli.add_flag("--verbose", o.verbose, "Also print the information lines of start-up");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive as exceptions too. The exit call prints the text that
        // belongs to each and returns 0 for those two; the library's various error codes are all
        // folded into 2.
        const int status = cli.exit(e);
        return {std::nullopt, status == 0 ? 0 : 2};
    }
    const char* environment = std::getenv("FLINGKEEP_CONTENT");
    // getenv returns null for an unset variable and argc may be 0, so both cases are passed on as
    // empty text.
    const ContentLocation content =
        LocateContent(contentDir, environment != nullptr ? environment : "", ExecutablePath(argc > 0 ? argv[0] : ""));
    if (content.directory.empty()) {
        std::cerr << "flingkeep: " << content.problem << '\n';
        return {std::nullopt, 2};
    }
    o.contentDir = content.directory;
    // Asks whether the option was present, since a given seed of 0 looks the same as the default.
    o.seedGiven = seed->count() > 0;
    // This must come before the combination checks below, which read only o.autoplay. It goes by
    // presence, so a skill of 0 switches the bot on too.
    if (skill->count() > 0) o.autoplay = true;
    if (!balanceLevels.empty()) {
        const auto range = ParseLevelRange(balanceLevels);
        if (!range) {
            std::cerr << "--levels: \"" << Abbreviated(balanceLevels)
                      << "\" is not a level or a range of levels (such as 4 or 1-15, from 1 up)\n";
            return {std::nullopt, 2};
        }
        // The difference is one less than the number of levels: 1-100 gives 99 and passes, 1-101
        // gives 100 and is refused as 101 levels. The text needs no shortening here, as a parsed
        // range has at most 13 characters.
        if (range->second - range->first >= kMaxBalanceLevels) {
            std::cerr << "--levels: " << balanceLevels << " is " << range->second - range->first + 1
                      << " levels; a balance report plays at most " << kMaxBalanceLevels << '\n';
            return {std::nullopt, 2};
        }
        o.balanceFirstLevel = range->first;
        o.balanceLastLevel = range->second;
    }
    if (!o.balanceReport.empty() && (o.headless || o.autoplay || !o.inputScript.empty() || !o.record.empty() ||
                                     !o.screenshot.empty() || o.startLevel)) {
        std::cerr << "--balance-report runs its own games: it cannot be combined with --headless, --autoplay, "
                     "--input-script, --record, --screenshot or --level\n";
        return {std::nullopt, 2};
    }
    // Calls keep the order of the command line, and one malformed entry refuses the whole run.
    for (const std::string& text : invocations) {
        auto invocation = ParseInvocation(text);
        if (!invocation) {
            std::cerr << "--invoke: \"" << Abbreviated(text) << "\" is not of the form Type.Method@N (for example "
                      << "DebugAdsManager.ShowDebugFS@120)\n";
            return {std::nullopt, 2};
        }
        o.invocations.push_back(*invocation);
    }
    // An empty name stands for the bootstrap scene and is not checked.
    if (const std::string problem = o.scene.empty() ? "" : SceneNameProblem(o.scene); !problem.empty()) {
        std::cerr << "--scene: " << problem << '\n';
        return {std::nullopt, 2};
    }
    // Without the option, utcStart keeps the default it was built with and utcStartGiven stays
    // false.
    if (utcStartOption->count() > 0) {
        const auto start = engine::UtcClock::ParseIso8601(utcStart);
        if (!start) {
            std::cerr << "--utc-start: \"" << Abbreviated(utcStart)
                      << "\" is not a UTC date and time of the form YYYY-MM-DDTHH:MM:SSZ from 1970 to 2199 (for "
                      << "example 2026-01-01T00:00:00Z)\n";
            return {std::nullopt, 2};
        }
        o.utcStart = *start;
        o.utcStartGiven = true;
    }
    // The start time is tested by presence, because its value is never empty.
    if (!o.headless && (o.frames || o.seconds || o.autoplay || !o.inputScript.empty() || !o.screenshot.empty() ||
                        utcStartOption->count() > 0)) {
        std::cerr
            << "--frames, --seconds, --autoplay, --autoplay-skill, --input-script, --screenshot and --utc-start need "
               "--headless "
               "(in the window, F12 saves a screenshot)\n";
        return {std::nullopt, 2};
    }
    // A call after the last frame would never be made.
    const std::optional<long long> lastFrame =
        o.frames ? std::optional<long long>(*o.frames)
                 : o.seconds ? std::optional<long long>(static_cast<long long>(std::ceil(*o.seconds * 60.0 - 1e-9)))
                             : std::nullopt;
    // For 2.5 seconds lastFrame is ceil(150 - 0.000000001) = 150; the small subtraction keeps a
    // rounding excess from adding a frame. A call at 150 passes and one at 151 is refused. Without
    // a given length no call counts as too late.
    for (const Invocation& call : o.invocations) {
        if (o.headless && lastFrame && call.frame > *lastFrame) {
            std::cerr << "--invoke " << call.type << '.' << call.method << '@' << call.frame << ": the run ends at frame "
                      << *lastFrame << ", before frame " << call.frame << '\n';
            return {std::nullopt, 2};
        }
    }
    if (o.autoplay && !o.inputScript.empty()) {
        std::cerr << "--autoplay and --input-script cannot be used together\n";
        return {std::nullopt, 2};
    }
    if (!o.screenshot.empty()) {
        // Sorting comes first because unique removes only neighbouring repeats: 900,60,60 becomes
        // 60,900.
        std::sort(o.screenshotFrames.begin(), o.screenshotFrames.end());
        o.screenshotFrames.erase(std::unique(o.screenshotFrames.begin(), o.screenshotFrames.end()),
                                 o.screenshotFrames.end());
        // The default frame applies only when neither a list nor an interval was given.
        if (o.screenshotFrames.empty() && o.screenshotEvery == 0) o.screenshotFrames.push_back(1);
        // Counted after the repeats are gone, so 60,60 is a single picture. An interval counts as
        // several, however short the run is.
        const bool several = o.screenshotFrames.size() > 1 || o.screenshotEvery > 0;
        if (const auto problem = ScreenshotPatternProblem(o.screenshot, several)) {
            std::cerr << "--screenshot: " << *problem << '\n';
            return {std::nullopt, 2};
        }
    }
    // An empty path means the option was not given; the environment is consulted only then.
    if (o.dataDir.empty()) {
        o.dataDir = DefaultDataDirectory();
    }
    return {o, 0};
}

}  // namespace flingkeep
