// The directories of src/ stand in one order, and a file includes only headers of its own
// directory or of the ones below it; the framework and the toolkit include nothing of the
// game. The framework's and the game's test directories keep the same rule, so a test
// program never needs a library above the one it tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Lowest first. Directories of the same rank do not include one another. Both orders are
// the ones README.md writes down (its Layout section), read from there so the two never
// differ: the directories of src/, and inside the engine its subdirectories.
struct Layer {
    std::string directory;
    int rank;
};

std::string ReadmeText()
{
    std::ifstream in(std::filesystem::path(FLINGKEEP_SOURCE_DIR) / "README.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The order in the first code block after `introduction` in the README: ranks separated by
// '<', the directories of one rank by ','; each directory below `prefix`.
std::vector<Layer> OrderInReadme(const std::string& introduction, const std::string& prefix)
{
    const std::string text = ReadmeText();
    const std::size_t at = text.find(introduction);
    if (at == std::string::npos) return {};
    const std::size_t open = text.find("```\n", at);
    const std::size_t close = text.find("```", open + 4);
    if (open == std::string::npos || close == std::string::npos) return {};
    std::vector<Layer> layers;
    int rank = 0;
    std::stringstream ranks(text.substr(open + 4, close - open - 4));
    for (std::string group; std::getline(ranks, group, '<'); ++rank) {
        std::stringstream names(group);
        for (std::string name; std::getline(names, name, ',');) {
            name.erase(0, name.find_first_not_of(" \n"));
            name.erase(name.find_last_not_of(" \n") + 1);
            if (!name.empty()) layers.push_back({prefix + name, rank});
        }
    }
    return layers;
}

// The game's own directories: the framework (persistence, timers, analytics) and the
// toolkit stand below them, so a game of another kind can use them alone.
constexpr const char* kGameLayers[] = {"paths", "interaction", "actors", "flow", "hud"};

const std::vector<Layer>& SourceLayers()
{
    static const std::vector<Layer> layers = OrderInReadme("The directories of `src/` stand in one order", "");
    return layers;
}
const std::vector<Layer>& EngineLayers()
{
    static const std::vector<Layer> layers = OrderInReadme("Inside the engine, its subdirectories", "engine/");
    return layers;
}

// The layer of `layers` a path below src/ (or an include path) belongs to: the longest
// directory that starts it.
std::optional<Layer> LayerOf(const std::vector<Layer>& layers, const std::string& path)
{
    std::optional<Layer> found;
    for (const Layer& layer : layers) {
        const std::string prefix = layer.directory + "/";
        if (path.rfind(prefix, 0) == 0 && (!found || prefix.size() > found->directory.size() + 1)) {
            found = layer;
        }
    }
    return found;
}

// Why `includer` may not include `included` by the order `layers`, or nothing when it may.
std::optional<std::string> OrderProblem(const std::vector<Layer>& layers, const std::string& includer,
                                        const std::string& included)
{
    const std::optional<Layer> from = LayerOf(layers, includer);
    const std::optional<Layer> to = LayerOf(layers, included);
    if (!from) return "is in no known directory";
    if (!to) return "includes \"" + included + "\", which is in no known directory";
    if (from->directory == to->directory) return std::nullopt;
    if (to->rank > from->rank) {
        return "includes \"" + included + "\" of " + to->directory + ", which stands above " + from->directory;
    }
    if (to->rank == from->rank) {
        return "includes \"" + included + "\" of " + to->directory + ", which stands beside " + from->directory;
    }
    return std::nullopt;
}

// Why `includer` (a path below src/) may not include `included`, or nothing when it may:
// the directories of src/ by their order, and within the engine its subdirectories by theirs.
std::optional<std::string> IncludeProblem(const std::string& includer, const std::string& included)
{
    if (const auto problem = OrderProblem(SourceLayers(), includer, included)) return problem;
    const bool inEngine = includer.rfind("engine/", 0) == 0;
    if (inEngine && included.rfind("engine/", 0) == 0) return OrderProblem(EngineLayers(), includer, included);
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

TEST(LayerDirection, TheReadmeWritesBothOrders)
{
    EXPECT_GE(SourceLayers().size(), 10u);
    ASSERT_GE(EngineLayers().size(), 10u);
    EXPECT_EQ(EngineLayers().front().directory, "engine/core");
    EXPECT_EQ(EngineLayers().back().directory, "engine/runtime") << "the composition root stands at the top";
    // Every subdirectory of the engine has its place.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(FLINGKEEP_SOURCE_DIR) / "src" / "engine")) {
        const std::string name = "engine/" + entry.path().filename().string();
        EXPECT_TRUE(entry.is_directory()) << name << ": the engine keeps its files in its subdirectories";
        EXPECT_TRUE(LayerOf(EngineLayers(), name + "/x.h").has_value()) << name << " is missing from the README's order";
    }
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
        {"engine/ui/Canvas.cpp", "engine/render/Camera.h", true},
        {"engine/runtime/RuntimeSystems.cpp", "engine/physics2d/Physics2DWorld.h", true},
        {"engine/physics3d/Physics3DWorld.h", "engine/physics/LayerMatrix.h", true},
        {"engine/scene/Runtime.cpp", "engine/physics2d/Physics2DWorld.h", false},
        {"engine/physics2d/Physics2DQueries.cpp", "engine/render/Camera.h", false},
        {"engine/physics/LayerMatrix.h", "engine/physics2d/RigidBody2D.h", false},
        {"engine/EngineTypes.cpp", "engine/scene/Runtime.h", false},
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
