// Output files (report, recording, balance page): written whole through links to their
// targets, never replacing what is not a regular file, and failing loudly.

#include "engine/platform/OutputFile.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using engine::OutputFileProblem;
using engine::WriteOutputFile;

std::filesystem::path Scratch(const std::string& name)
{
    return testsupport::ScratchDirectory(name);
}

std::string Read(const std::filesystem::path& file)
{
    // Binary mode keeps the bytes as they are. A file that can't be opened reads as an empty
    // string, so the comparisons with text below fail for it.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(OutputFileTest, ALinkIsWrittenThroughToItsTargetAndStaysALink)
{
    const auto dir = Scratch("output-link");
    std::filesystem::create_directories(dir / "real");
    std::ofstream(dir / "real" / "report.json") << "old";
    // A relative target is resolved from the folder of the link, not from the working directory.
    // The next link uses an absolute path, so both kinds are covered.
    std::filesystem::create_symlink("real/report.json", dir / "report.json");
    std::filesystem::create_symlink(dir / "real" / "new.json", dir / "dangling.json");

    std::string problem;
    ASSERT_TRUE(WriteOutputFile(dir / "report.json", "new", problem)) << problem;
    // is_symlink looks at the name itself. A new file renamed over the link would hold the right
    // text but fail here.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "report.json"));
    EXPECT_EQ(Read(dir / "real" / "report.json"), "new");
    // A link to a name that does not exist yet creates the file it names.
    ASSERT_TRUE(WriteOutputFile(dir / "dangling.json", "made", problem)) << problem;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling.json"));
    EXPECT_EQ(Read(dir / "real" / "new.json"), "made");
    // Nothing is left beside the targets.
    int files = 0;
    // Only report.json and new.json may be there. A temporary file left by either write would make
    // the count 3.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "real")) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2);
}

// Each path must be refused twice for the same reason: by the check that only asks, and by the
// write itself.
TEST(OutputFileTest, WhatIsNeitherARegularFileNorANewNameIsRefusedAndLeftAsItIs)
{
    const auto dir = Scratch("output-refused");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::filesystem::create_directories(dir / "folder");
    std::filesystem::create_symlink(dir / "fifo", dir / "to-fifo");
    std::ofstream(dir / "plain") << "x";
    struct Case {
        std::filesystem::path path;
        const char* expected;
    };
    // The linked FIFO expects wording about what the link leads to. The last path is impossible
    // because its parent, plain, is a regular file.
    for (const Case& c : {Case{dir / "fifo", "a FIFO"}, Case{dir / "folder", "a directory"},
                          Case{dir / "to-fifo", "which is a FIFO"}, Case{"/dev/null", "a device"},
                          Case{dir / "plain" / "under.json", "is not a folder"}}) {
        EXPECT_NE(OutputFileProblem(c.path).find(c.expected), std::string::npos)
            << c.path << ": " << OutputFileProblem(c.path);
        std::string problem;
        EXPECT_FALSE(WriteOutputFile(c.path, "text", problem)) << c.path;
        EXPECT_NE(problem.find(c.expected), std::string::npos) << problem;
    }
    struct stat info {};
    // lstat does not follow links, and it shows that the refused writes left the FIFO in place.
    ASSERT_EQ(lstat((dir / "fifo").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "to-fifo"));
    // An empty answer means the path can be written: folders that do not exist yet are no problem,
    // nor is an existing regular file.
    EXPECT_TRUE(OutputFileProblem(dir / "new" / "deeper" / "r.json").empty());
    EXPECT_TRUE(OutputFileProblem(dir / "plain").empty());
}

TEST(OutputFileTest, ReplacingKeepsThePermissionsOfTheOldFile)
{
    const auto dir = Scratch("output-mode");
    std::ofstream(dir / "r.json") << "old";
    // 0640 differs from the 0644 a new file commonly gets, so a replacement with default
    // permissions would show.
    std::filesystem::permissions(dir / "r.json", std::filesystem::perms(0640));
    std::string problem;
    ASSERT_TRUE(WriteOutputFile(dir / "r.json", "new", problem)) << problem;
    // The mask keeps the read, write and execute bits and drops set-user-ID and the like.
    EXPECT_EQ(std::filesystem::status(dir / "r.json").permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0640));
}

}  // namespace
