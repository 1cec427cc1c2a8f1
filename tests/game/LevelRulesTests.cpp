/*
 * Runs the game's content checks over two content roots and inspects the problems they return as
 * text. The fixture root breaks the level rules on purpose, and each expected message must appear
 * exactly once, while its good level and correctly placed friend must not be mentioned. The real
 * game content must give no problem under levels/.
 */
#include "app/AllTypes.h"
#include "app/ContentChecks.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Types are registered before the runtime is built and the content is validated with it. The
// runtime is local, so only the returned messages outlive the call.
std::vector<std::string> Validate(const std::string& contentRoot)
{
    flingkeep::RegisterAllTypes();
    engine::Log::SetConsoleOutput(false);
    engine::Runtime runtime{engine::RuntimeSettings{contentRoot}};
    return flingkeep::ValidateContent(runtime, flingkeep::ContentChecks::ForGame());
}

// Counts messages, not occurrences: a message that contains the text twice still adds one.
int CountContaining(const std::vector<std::string>& problems, const std::string& text)
{
    int count = 0;
    for (const std::string& p : problems) count += p.find(text) != std::string::npos ? 1 : 0;
    return count;
}

TEST(LevelRules, EveryBrokenRuleIsReportedAndAGoodLevelPasses)
{
    const std::vector<std::string> problems = Validate(FLINGKEEP_FIXTURES_DIR "/flow/rules");
    std::string all;
    for (const std::string& p : problems) all += p + "\n";

    // Each entry is matched as part of a message, so some give the file and object while others
    // give only the rule's wording. Adjacent literals join into one string, so the comma ends an
    // entry; dropping one would merge two expectations.
    const char* expected[] = {
        "levels/catalogue.json: LevelDataProvider on 'Catalogue': the catalogue has 3 entries, but repeats from entry "
        "3",
        "levels/catalogue.json: LevelDataProvider on 'Catalogue': entry 1 names no level template",
        "levels/bad_level.json: EnemySpawner on 'BadLevel/Spawner': wave 0 uses spawn point 3, but there are 2 spawn "
        "points",
        "wave 1 uses spawn point 1, but there are 1 spawn point effects",
        "waves pick random spawn points, but only 1 of the 2 spawn points have an effect",
        "wave 2 spawns enemies, but no template is set for them",
        "levels/bad_level.json: Graph on 'BadLevel/Paths': the path graph has no floor edges",
        "the path graph does not reach the tower (node 'D') from A, B",
        "levels/bad_level.json: EnemySpawner on 'BadLevel/Spawner': spawn point 0 ('P0') is above no path edge",
        "levels/friends_level.json: LevelEnvironment on 'FriendsLevel': _blueCharacterCount is 3, but the level holds "
        "2 "
        "friendly characters placed by hand",
        "BlueCharacterMovement on 'FriendsLevel/OffThePaths': the friendly character stands above no path edge",
        "BlueCharacterMovement on 'FriendsLevel/OffThePaths' has no BlueCharacterEnterTower; it could never be saved",
        "_blueCharacterTemplate props/enemy_as_friend.json has no BlueCharacterMovement",
        "TurtleControl on 'FriendsLevel/Turtle': the turtle has no draggable",
        "TurtleEnemyKiller on 'FriendsLevel/Turtle/KillZone': the kill zone's _draggable is not set",
        "levels/bad_level.json: EnemySpawner on 'BadLevel/Spawner': spawn point 1 ('P1') is above the wall 'Slab'; "
        "its characters would land on the wall",
    };
    for (const char* text : expected) {
        // Exactly one match is required, so a rule reported twice fails just as a missing one
        // does. The full list is printed to show what was reported instead.
        EXPECT_EQ(CountContaining(problems, text), 1) << text << "\nin:\n" << all;
    }
    // A wave of no characters uses no spawn point.
    EXPECT_EQ(CountContaining(problems, "wave 3"), 0) << all;
    EXPECT_EQ(CountContaining(problems, "good_level.json"), 0) << all;
    // The closing quote ties the match to the end of the object's name.
    EXPECT_EQ(CountContaining(problems, "OnThePath'"), 0) << "a friend over a path, fully wired: " << all;
}

TEST(LevelRules, TheGameContentFollowsTheLevelRules)
{
    std::vector<std::string> levelProblems;
    for (const std::string& p : Validate(FLINGKEEP_CONTENT_DIR)) {
        // rfind with position 0 can match only at the start, so this keeps problems whose path
        // begins with levels/ and ignores those of other content.
        if (p.rfind("levels/", 0) == 0) levelProblems.push_back(p);
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(levelProblems.empty()) << levelProblems.front();
}

}  // namespace
