// The directories of src/ stand in one order, and a file includes only headers of its own
// directory or of the ones below it; the framework and the toolkit include nothing of the
// game. The framework's and the game's test directories keep the same rule, so a test
// program never needs a library above the one it tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

// Lowest first. Directories of the same rank do not include one another.
struct Layer {
    const char* directory;
    int rank;
};
// The framework (persistence, timers, analytics) and the toolkit stand below the game, so
// a game of another kind can use them alone.
constexpr Layer kLayers[] = {
    {"engine", 0},
    {"common", 1},
    {"framework/persistence", 2},
    {"framework/timers", 2},
    {"framework/analytics", 3},
    {"toolkit", 3},
    {"paths", 4},
    {"interaction", 5},
    {"actors", 6},
    {"flow", 7},
    {"hud", 8},
    {"app", 9},
};
// The game's own directories.
constexpr const char* kGameLayers[] = {"paths", "interaction", "actors", "flow", "hud"};

// The layer a path below src/ (or an include path) belongs to: the longest directory
// that starts it.
std::optional<Layer> LayerOf(const std::string& path)
{
    std::optional<Layer> found;
    for (const Layer& layer : kLayers) {
        const std::string prefix = std::string(layer.directory) + "/";
        if (path.rfind(prefix, 0) == 0 && (!found || prefix.size() > std::string(found->directory).size() + 1)) {
            found = layer;
        }
    }
    return found;
}

// Why `includer` (a path below src/) may not include `included`, or nothing when it may.
std::optional<std::string> IncludeProblem(const std::string& includer, const std::string& included)
{
    const std::optional<Layer> from = LayerOf(includer);
    const std::optional<Layer> to = LayerOf(included);
    if (!from) return "is in no known directory";
    if (!to) return "includes \"" + included + "\", which is in no known directory";
    if (std::string(from->directory) == to->directory) return std::nullopt;
    if (to->rank > from->rank) {
        return "includes \"" + included + "\" of " + to->directory + ", which stands above " + from->directory;
    }
    if (to->rank == from->rank) {
        return "includes \"" + included + "\" of " + to->directory + ", which stands beside " + from->directory;
    }
    return std::nullopt;
}

// Every problem in the files below `root`; `prefix` makes their paths look like src/'s.
std::vector<std::string> ProblemsBelow(const std::filesystem::path& root, const std::string& prefix)
{
    const std::regex projectInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> problems;
    if (!std::filesystem::exists(root)) return problems;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = prefix + entry.path().lexically_relative(root).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch match;
            if (!std::regex_search(line, match, projectInclude)) continue;
            const std::string included = match[1].str();
            // Test support headers and the benchmarks' reference code are not layers.
            if (included.find('/') == std::string::npos || included.rfind("support/", 0) == 0 ||
                included.rfind("bench/", 0) == 0) {
                continue;
            }
            if (const auto problem = IncludeProblem(relative, included)) {
                problems.push_back(relative + " " + *problem);
            }
        }
    }
    return problems;
}

TEST(LayerDirection, TheRuleFlagsBackwardSidewaysAndUnknownIncludes)
{
    struct Case {
        const char* includer;
        const char* included;
        bool allowed;
    };
    const Case cases[] = {
        {"actors/Enemy.cpp", "actors/Enemy.h", true},
        {"actors/Enemy.cpp", "paths/Graph.h", true},
        {"hud/UIController.h", "flow/IGameScreens.h", true},
        {"framework/analytics/Reporter.cpp", "common/GameSignals.h", true},
        {"framework/analytics/Reporter.cpp", "framework/persistence/Decimal.h", true},
        {"app/GameHost.cpp", "framework/analytics/Reporter.h", true},
        {"framework/analytics/Reporter.cpp", "hud/UIController.h", false},
        {"framework/analytics/Reporter.cpp", "flow/GameManager.h", false},
        {"toolkit/Mover.cpp", "actors/Character.h", false},
        {"toolkit/Mover.cpp", "framework/analytics/Reporter.h", false},
        {"actors/Enemy.cpp", "flow/GameManager.h", false},
        {"flow/GameManager.cpp", "hud/UIController.h", false},
        {"engine/core/Log.cpp", "common/Layers.h", false},
        {"framework/timers/TeskTimer.cpp", "framework/persistence/Decimal.h", false},
        {"paths/Graph.cpp", "gadgets/Thing.h", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!IncludeProblem(c.includer, c.included).has_value(), c.allowed) << c.includer << " -> " << c.included;
    }
}

TEST(LayerDirection, SourcesIncludeOnlyTheirOwnDirectoryOrLowerOnes)
{
    const std::vector<std::string> problems = ProblemsBelow(std::filesystem::path(FLINGKEEP_SOURCE_DIR) / "src", "");
    EXPECT_TRUE(problems.empty()) << problems.size() << " backward includes, the first: " << problems.front();
}

TEST(LayerDirection, TheFrameworkAndTheToolkitIncludeNothingOfTheGame)
{
    const std::filesystem::path src = std::filesystem::path(FLINGKEEP_SOURCE_DIR) / "src";
    for (const char* directory : {"framework", "toolkit"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(src / directory)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                for (const char* game : kGameLayers) {
                    EXPECT_EQ(line.find(std::string("#include \"") + game + "/"), std::string::npos)
                        << entry.path().lexically_relative(src).generic_string() << ": " << line;
                }
            }
        }
    }
}

TEST(LayerDirection, FrameworkAndGameTestsIncludeOnlyTheirLayerOrLowerOnes)
{
    const std::filesystem::path tests = std::filesystem::path(FLINGKEEP_SOURCE_DIR) / "tests";
    for (const char* directory : {"common", "framework/persistence", "framework/timers", "framework/analytics",
                                  "toolkit", "paths", "interaction", "actors", "flow", "hud"}) {
        const std::vector<std::string> problems = ProblemsBelow(tests / directory, std::string(directory) + "/");
        EXPECT_TRUE(problems.empty()) << "tests/" << problems.front();
    }
}

}  // namespace
