// What a run writes at paths the user gave, and the names and bytes it meets on the way:
// links are written through, what is no regular file is refused, a failed write fails the
// run, and bytes that are not UTF-8 never stop the report.

#include "RunSupport.h"

#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace apptest;

namespace {

// Wraps a path for the shell, so spaces in it do not split the argument. The path must hold no
// single quote, which would end the quoting early.
std::string Quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

TEST(OutputFiles, ReportRecordAndPageAreWrittenThroughALinkToItsTarget)
{
    const auto dir = ScratchDirectory("output-links");
    std::filesystem::create_directories(dir / "kept");
    for (const char* name : {"r.json", "rec.json"}) {
        // The old content is not JSON, so the parse below succeeds only if the run replaced it in
        // the link's target.
        WriteFile(dir / "kept" / name, "old");
        std::filesystem::create_symlink(dir / "kept" / name, dir / name);
    }
    const RunResult run = RunFlingKeep("--headless --frames 20 --data-dir " + Quoted(dir / "data") + " --report " +
                                       Quoted(dir / "r.json") + " --record " + Quoted(dir / "rec.json"));
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* name : {"r.json", "rec.json"}) {
        // Writing a new file and renaming it over the given path would replace the link itself;
        // this check catches that.
        EXPECT_TRUE(std::filesystem::is_symlink(dir / name)) << name;
        EXPECT_NO_THROW((void)engine::Json::parse(ReadFile(dir / "kept" / name))) << name;
    }
}

TEST(OutputFiles, AFifoAtTheReportPathIsRefusedBeforeTheRunAndStaysAFifo)
{
    const auto dir = ScratchDirectory("output-fifo");
    // Opening a FIFO for writing normally blocks until a reader comes, and none does here, so the
    // program has to look at the kind of file first.
    ASSERT_EQ(mkfifo((dir / "r.json").c_str(), 0644), 0);
    const RunResult run =
        RunFlingKeep("--headless --frames 20 --data-dir " + Quoted(dir / "data") + " --report " + Quoted(dir / "r.json"));
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("a FIFO, not a regular file"), std::string::npos) << run.output;
    struct stat info {};
    // lstat looks at the name itself and follows no link, so anything put in the FIFO's place
    // would show.
    ASSERT_EQ(lstat((dir / "r.json").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "the run started";
}

TEST(OutputFiles, AReportThatCannotBeWrittenWholeFailsTheRun)
{
    // A file size limit makes every write past 16 KB fail (EFBIG), as a full disk does.
    const auto dir = ScratchDirectory("output-full");
    // The report of a run with many warnings is past the limit; one of 20 frames is not.
    WriteFile(dir / "script.json", R"({"events": [)" + [] {
        std::string events;
        // Each event adds an unknown field, to draw a warning. The raw string is split around the
        // number: i = 7 gives a comma and then an event with the key "k7". Only the first event
        // has no comma before it.
        for (int i = 0; i < 400; ++i) {
            events += std::string(i ? "," : "") + R"({"frame": 1, "type": "key-down", "key": "k)" +
                      std::to_string(i) + R"(", "unknown_field_that_warns": 1})";
        }
        return events;
    }() + "]}");
    // The limit is set in the inner sh, so it binds that process alone. Ignoring XFSZ matters
    // because the signal would otherwise kill the program at the limit; an ignored signal stays
    // ignored across exec, and the write returns an error instead. With exec the status is the
    // program's own.
    const auto runWith = [&](const std::string& limit) {
        return RunCommand("sh -c \"" + limit + "trap '' XFSZ; exec '" + std::string(FLINGKEEP_EXECUTABLE) +
                          "' --headless --frames 5 --data-dir " + Quoted(dir / "data") + " --input-script " +
                          Quoted(dir / "script.json") + " --report " + Quoted(dir / "r.json") + "\"");
    };
    const RunResult unlimited = runWith("");
    ASSERT_EQ(unlimited.status, 0) << unlimited.output.substr(0, 2000);
    // Shows that this script's report really crosses the limit; a smaller one would let the
    // limited run succeed and prove nothing.
    ASSERT_GT(std::filesystem::file_size(dir / "r.json"), 16u * 1024u);
    // Removed so that the last check speaks of the limited run and not of this report.
    std::filesystem::remove(dir / "r.json");
    // POSIX sh counts the limit in blocks of 512 bytes: 32 x 512 = 16384, the same bound as the
    // size check above.
    const RunResult limited = runWith("ulimit -f 32; ");
    EXPECT_EQ(limited.status, 1) << limited.output.substr(0, 2000);
    EXPECT_NE(limited.output.find("--report: cannot write"), std::string::npos) << limited.output.substr(0, 2000);
    // No truncated report may stay behind under the name the user gave.
    EXPECT_FALSE(std::filesystem::exists(dir / "r.json"));
}

TEST(OutputFiles, WarningsWithBytesThatAreNotUtf8ReachTheReportEscaped)
{
    // A data directory named in Latin-1 ("caf\xe9") whose damaged store is warned about.
    const auto dir = ScratchDirectory("output-latin1");
    // The byte E9 followed by a slash is not valid UTF-8, so any message that quotes a path inside
    // this directory carries an invalid sequence.
    const std::filesystem::path data = dir / "caf\xe9";
    WriteFile(data / "preferences.db", std::string(4096, 'x'));
    const RunResult run = RunFlingKeep("--headless --frames 20 --data-dir " + Quoted(data) + " --report " +
                                       Quoted(dir / "r.json") + " --record " + Quoted(dir / "rec.json"));
    ASSERT_EQ(run.status, 0) << run.output;
    const engine::Json report = engine::Json::parse(ReadFile(dir / "r.json"));
    // Has to stop the test here, since the next line reads the first entry.
    ASSERT_FALSE(report["warnings"].empty());
    // The expected text is the four characters \xE9, written out in place of the raw byte, which
    // would have made the report invalid JSON.
    EXPECT_NE(report["warnings"][0].get<std::string>().find("caf\\xE9"), std::string::npos) << report["warnings"];
    EXPECT_NO_THROW((void)engine::Json::parse(ReadFile(dir / "rec.json")));
}

TEST(OutputFiles, ADataDirectoryThatIsAFileIsRefused)
{
    const auto dir = ScratchDirectory("output-data-file");
    // A regular file already holds the name, so no directory can be made there; the refusal gives
    // status 2.
    WriteFile(dir / "data", "not a folder");
    const RunResult run = RunFlingKeep("--headless --frames 5 --data-dir " + Quoted(dir / "data"));
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("is not a directory"), std::string::npos) << run.output;
}

TEST(OutputFiles, LongNamesAreRefusedQuicklyWithAShortMessage)
{
    const auto dir = ScratchDirectory("output-long-names");
    // Long, yet below the 131072 bytes Linux allows in a single argument, so the name still
    // reaches the program.
    const std::string name(100000, 'a');
    WriteFile(dir / "scene.json", R"({"scene": ")" + std::string(60000, 'a') + R"(", "events": []})");
    // The long name arrives in four places: the scene option, the type and then the method of
    // --invoke, and the scene field of an input script.
    for (const std::string& arguments :
         {"--headless --frames 5 --scene " + name, "--headless --frames 5 --invoke " + name + ".M@1",
          "--headless --frames 5 --invoke T." + name + "@1", "--headless --input-script " + Quoted(dir / "scene.json")}) {
        const RunResult run = RunFlingKeep(arguments + " --data-dir " + Quoted(dir / "data"));
        EXPECT_EQ(run.status, 2) << run.output.substr(0, 500);
        // A message that echoed the name whole would hold at least 60000 bytes, far over this
        // bound.
        EXPECT_LT(run.output.size(), 2000u) << run.output.substr(0, 500);
        EXPECT_NE(run.output.find("characters)"), std::string::npos) << run.output.substr(0, 500);
    }
}

}  // namespace
