// Content a designer (or an attacker) got badly wrong: numbers past what the physics can
// take, colliders that cannot be built, templates reached only through asset fields. Each
// is refused by the run and by --validate, naming the file, the object and the field.

#include "RunSupport.h"

#include <gtest/gtest.h>

using namespace apptest;

namespace {

struct Edit {
    // Names both the test and its copy of the content, so it must be unique within its table.
    const char* name;
    const char* file;  // under content/
    // Searched as plain text, not as a pattern, so brackets need no escaping. Only the first
    // occurrence changes.
    const char* from;  // text replaced once
    const char* to;
    const char* expected;  // in the messages of the run and of --validate
    // Needed when the damaged file is not reached from the game scene; rows that leave it out play
    // "game".
    const char* scene = "game";  // the scene the run plays
};

class HostileContent : public ::testing::TestWithParam<Edit> {};

// Applies one edit to a fresh copy of the content, then expects --validate and a run to refuse it
// with the same text.
TEST_P(HostileContent, IsRefusedByTheRunAndByValidate)
{
    const Edit& edit = GetParam();
    const auto content = CopyOfContent(std::string("hostile-") + edit.name);
    std::string text = ReadFile(content / edit.file);
    const std::size_t at = text.find(edit.from);
    // Stops when the content no longer holds the text to replace; otherwise the position npos
    // would make replace() throw.
    ASSERT_NE(at, std::string::npos) << edit.from;
    text.replace(at, std::string(edit.from).size(), edit.to);
    WriteFile(content / edit.file, text);
    const std::string data = (content.parent_path() / "data").string();

    const RunResult check = RunFlingKeep("--validate --content '" + content.string() + "'");
    EXPECT_EQ(check.status, 1) << check.output;
    EXPECT_NE(check.output.find(edit.expected), std::string::npos) << check.output;

    const RunResult run =
        RunFlingKeep("--headless --frames 30 --scene " + std::string(edit.scene) + " --content '" + content.string() +
                     "' --data-dir '" + data + "'");
    EXPECT_NE(run.status, 0) << run.output;
    // Statuses from 128 up stand for death by a signal under the shell's convention, so bad
    // numbers must end in a message and not in a crash.
    EXPECT_LT(run.status, 128) << "crashed: " << run.output;
    EXPECT_NE(run.output.find(edit.expected), std::string::npos) << run.output;
}

// 1e39 is past the largest float, about 3.4e38, and would turn into infinity there. 1e30 still
// fits a float but not the range of -1e+06 to 1e+06, so the size row shows that the limit itself
// is checked and not just overflow.
INSTANTIATE_TEST_SUITE_P(
    Numbers, HostileContent,
    ::testing::Values(
        Edit{"position", "levels/level_01.json", R"("transform": {"position": [0, -5, 0]})",
             R"("transform": {"position": [1e39, -5, 0]})",
             "levels/level_01.json: object 'Level01_Meadow/Ground': transform: [x, y, z], element 0: expected a number "
             "from -1e+06 to 1e+06, got 1e+39"},
        Edit{"rotation", "levels/level_01.json", R"("transform": {"position": [0, -5, 0]})",
             R"("transform": {"position": [0, -5, 0], "rotation": [0, 0, 1e39]})", "got 1e+39"},
        Edit{"size", "levels/level_01.json", R"("_size": [18, 10])", R"("_size": [1e30, 10])",
             "component 'LevelPiece' field '_size': [x, y], element 0: expected a number from -1e+06 to 1e+06, got "
             "1e+30"},
        Edit{"gravity", "physics.json", R"("gravity2D": [0, -9.81])", R"("gravity2D": [0, -1e39])", "physics.json"}),
    [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

// These numbers are within range but leave no usable shape: a box of 0.001 by 0.001, or a width
// scaled to 0. The last row breaks a template that is reached through an asset field, and plays
// the toolkit scene so that the run loads it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, HostileContent,
    ::testing::Values(Edit{"collider_too_small", "levels/level_01.json", R"("_size": [18, 10])",
                           R"("_size": [0.001, 0.001])",
                           "Level01_Meadow/Ground': a shape is too small"},
                      Edit{"collider_scaled_to_nothing", "levels/level_01.json",
                           R"("transform": {"position": [0, -5, 0]})",
                           R"("transform": {"position": [0, -5, 0], "scale": [0, 1, 1]})",
                           "that part of the collider is left out"},
                      Edit{"through_an_asset_field", "toolkit/snake_part.json", R"("type": "SpriteRenderer")",
                           R"("type": "NoSuchRenderer")", "unknown component type 'NoSuchRenderer'", "toolkit"}),
    [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

}  // namespace
