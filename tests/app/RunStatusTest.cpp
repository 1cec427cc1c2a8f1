// A run reports a failure as a failure: content that does not load, or an input script
// that cannot be used, ends the run with status 2, a message that names the problem and
// nothing written to the data directory that the run should not have written.

#include "RunSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <regex>

using namespace apptest;

namespace {

// One way to damage a copy of the real content, with the text the run must then print.
struct BrokenFile {
    const char* name;
    const char* file;  // relative to the content directory
    // The text must occur in the file, and only its first occurrence is replaced.
    const char* from;  // replaced in the real file; empty: the whole file becomes `to`
    const char* to;
    // Looked for anywhere in the output, so a fragment of the message is enough.
    const char* expected;
};

class BrokenContentFile : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenContentFile, EndsTheRunWithStatusTwoAndItsMessage)
{
    const BrokenFile& broken = GetParam();
    const auto content = CopyOfContent(std::string("status-") + broken.name);
    const auto file = content / broken.file;
    std::string text = broken.to;
    if (*broken.from != '\0') {
        text = ReadFile(file);
        const auto at = text.find(broken.from);
        // Stops the case if the shipped file no longer holds the text; replace() would throw on
        // npos.
        ASSERT_NE(at, std::string::npos) << broken.from;
        text.replace(at, std::string(broken.from).size(), broken.to);
    }
    WriteFile(file, text);
    // The data directory lies beside the content copy, so what the run writes does not mix with
    // the content under test.
    const std::string data = (content.parent_path() / "data").string();

    const RunResult run =
        RunFlingKeep("--headless --seconds 5 --content '" + content.string() + "' --data-dir '" + data + "'");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(broken.expected), std::string::npos) << run.output;
}

// The last argument names each case after its row. gtest accepts only letters, digits and
// underscores there, hence "no_level". In that row the level's entry becomes null, which leaves
// the catalogue valid JSON, so the run fails for want of a level and not on a parse error.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenContentFile,
                         ::testing::Values(BrokenFile{"physics", "physics.json", "", "{\"layers\": 7}", "physics.json"},
                                           BrokenFile{"no_level", "levels/catalogue.json",
                                                      R"({"asset": "levels/level_01.json"})", "null",
                                                      "no level"}),
                         [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

TEST(InputScript, OnlyAPlainFileOfBoundedSizeIsReadAndARejectedOneLeavesNoRecords)
{
    const auto dir = ScratchDirectory("script-kinds");
    // Opening a pipe for reading blocks until a writer appears, and here there is none: a program
    // that simply opened its script would hang.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    {
        // Sparse: past the size limit without taking the space.
        std::ofstream big(dir / "big.json");
        // 64 << 20 is 67,108,864, so the one byte written there makes the file 67,108,865 bytes
        // long, well past 16 MB. The stream closes with its scope, before a run reads the file.
        big.seekp(64 << 20);
        big << ' ';
    }
    struct Case {
        std::string path;
        const char* expected;
    };
    // /dev/zero never reaches an end, so reading it whole would not finish.
    const Case cases[] = {
        {"/dev/zero", "is not a file"},
        {(dir / "fifo").string(), "is not a file"},
        {dir.string(), "directory"},
        {(dir / "big.json").string(), "larger than 16 MB"},
        {(dir / "missing.json").string(), "does not exist"},
    };
    for (const Case& c : cases) {
        const auto data = dir / "data";
        // The cases share one directory; clearing it ensures that a record found below comes from
        // this case's run.
        std::filesystem::remove_all(data);
        const RunResult run =
            RunFlingKeep("--headless --frames 5 --input-script '" + c.path + "' --data-dir '" + data.string() + "'");
        EXPECT_EQ(run.status, 2) << c.path << ": " << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.path << ": " << run.output;
        EXPECT_FALSE(std::filesystem::exists(data / "publisher.jsonl")) << c.path;
        EXPECT_FALSE(std::filesystem::exists(data / "preferences.db")) << c.path;
    }
}

}  // namespace

namespace {

TEST(Validate, RefusesABuildListNamingSomethingTheGameCannotOpenAsAScene)
{
    struct Case {
        const char* name;
        const char* scenes;
        const char* expected;
    };
    // Scenes are counted from 0, so the bad second entry is "scene 1". The "template" path starts
    // with scenes/ as text but leads out of it through "..", so comparing the prefix alone would
    // accept it. The "not_a_scene" file does lie under scenes/ and is refused for what it
    // contains.
    const Case cases[] = {
        {"material", R"(["scenes/bootstrap.json", "materials/ground.json"])",
         "scene 1 \"materials/ground.json\" is not a file under scenes/"},
        {"outside", R"(["scenes/bootstrap.json", "other/game.json"])",
         "scene 1 \"other/game.json\" is not a file under scenes/"},
        {"template", R"(["scenes/bootstrap.json", "scenes/../props/tower.json"])", "is not a file under scenes/"},
        {"not_a_scene", R"(["scenes/bootstrap.json", "scenes/tower.json"])",
         "build.json: scene 1: scenes/tower.json: a scene is an object with a list \"objects\""},
    };
    for (const Case& c : cases) {
        const auto content = CopyOfContent(std::string("validate-build-") + c.name);
        std::filesystem::create_directories(content / "other");
        // A copy of a real scene, so only its place outside scenes/ can be the reason for refusing
        // it.
        std::filesystem::copy_file(content / "scenes" / "game.json", content / "other" / "game.json");
        if (std::string(c.name) == "not_a_scene")
            std::filesystem::copy_file(content / "props" / "tower.json", content / "scenes" / "tower.json");
        WriteFile(content / "build.json", std::string(R"({"scenes": )") + c.scenes + "}");
        const RunResult check = RunFlingKeep("--validate --content '" + content.string() + "'");
        // Validation reports bad content with status 1, whereas a run that cannot use its content
        // ends with 2.
        EXPECT_EQ(check.status, 1) << c.name << ": " << check.output;
        EXPECT_NE(check.output.find(c.expected), std::string::npos) << c.name << ": " << check.output;
    }
}

}  // namespace
