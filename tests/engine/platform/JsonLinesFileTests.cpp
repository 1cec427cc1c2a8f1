// The append-only record logs (publisher.jsonl, analytics.jsonl): only regular files are
// written, a torn end is repaired at the end of the file, and a write that fails part way
// never glues a broken record to the next one.

#include "engine/core/Log.h"
#include "engine/platform/JsonLinesFile.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace engine;

std::filesystem::path Scratch(const std::string& name)
{
    const auto dir = testsupport::ScratchDirectory(name);
    Log::SetConsoleOutput(false);
    Log::ClearCaptured();
    return dir;
}

std::string Read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(JsonLinesFileTest, AFifoAtTheNameIsRefusedAtOnceInsteadOfWaitedOn)
{
    const auto dir = Scratch("jsonl-fifo");
    for (const char* name : {"publisher.jsonl", "analytics.jsonl"}) {
        ASSERT_EQ(mkfifo((dir / name).c_str(), 0644), 0);
        JsonLinesFile log(dir / name);
        EXPECT_FALSE(log.Append(Json{{"event", "initialized"}}));
        EXPECT_FALSE(log.Append(Json{{"event", "level_started"}}));
        EXPECT_FALSE(log.Sync());
        struct stat info {};
        ASSERT_EQ(lstat((dir / name).c_str(), &info), 0);
        EXPECT_TRUE(S_ISFIFO(info.st_mode));
    }
    // Warned once per file, naming why.
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warning), 2);
    EXPECT_TRUE(Log::ContainsCaptured(LogLevel::Warning, "not a regular file"));
}

TEST(JsonLinesFileTest, ATornEndThatCannotBeMovedAsideIsEndedAtTheEndOfTheFile)
{
    const auto dir = Scratch("jsonl-torn-kept");
    const auto file = dir / "publisher.jsonl";
    std::ofstream(file, std::ios::binary) << "{\"event\":\"initialized\"}\n{\"event\":\"lev";
    // A folder at every name the torn piece could be moved to for the next seconds.
    const std::time_t now = std::time(nullptr);
    for (std::time_t t = now - 1; t <= now + 30; ++t) {
        std::tm utc{};
        gmtime_r(&t, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
        std::filesystem::create_directories(dir / ("publisher.jsonl.torn-" + std::string(stamp)));
    }
    JsonLinesFile log(file);
    ASSERT_TRUE(log.Append(Json{{"event", "level_started"}, {"level", 1}}));
    EXPECT_EQ(Read(file), "{\"event\":\"initialized\"}\n{\"event\":\"lev\n{\"event\":\"level_started\",\"level\":1}\n");
    EXPECT_TRUE(Log::ContainsCaptured(LogLevel::Warning, "could not be moved aside; ended it"));
}

// Lowers the largest file this process may write (as a full disk would refuse bytes) for
// one scope; writes past it fail with EFBIG instead of a signal.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &_saved);
        _signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = _saved;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &_saved);
        std::signal(SIGXFSZ, _signal);
    }

private:
    rlimit _saved{};
    void (*_signal)(int) = nullptr;
};

TEST(JsonLinesFileTest, ARecordWrittenInPartOnAFullDiskIsNeverGluedToTheNext)
{
    const auto dir = Scratch("jsonl-full");
    const auto file = dir / "analytics.jsonl";
    JsonLinesFile log(file);
    ASSERT_TRUE(log.Append(Json{{"event", "first"}}));
    const std::size_t before = std::filesystem::file_size(file);
    {
        // Room for part of the next record only.
        FileSizeLimit limit(before + 10);
        EXPECT_FALSE(log.Append(Json{{"event", "second"}, {"padding", std::string(200, 'p')}}));
        EXPECT_FALSE(log.Append(Json{{"event", "third"}, {"padding", std::string(200, 'p')}}));
    }
    ASSERT_TRUE(log.Append(Json{{"event", "fourth"}}));
    EXPECT_EQ(Read(file), "{\"event\":\"first\"}\n{\"event\":\"fourth\"}\n");
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warning), 1) << "one warning while writing fails";
}

TEST(JsonLinesFileTest, APartOfARecordLeftByAnotherFailureIsRepairedBeforeTheNextRecord)
{
    // The file gains a torn end while this log has it open (another writer died mid-record
    // after a write of ours failed): the next record still starts a line of its own.
    const auto dir = Scratch("jsonl-recheck");
    const auto file = dir / "publisher.jsonl";
    JsonLinesFile log(file);
    ASSERT_TRUE(log.Append(Json{{"event", "first"}}));
    {
        FileSizeLimit limit(std::filesystem::file_size(file));
        EXPECT_FALSE(log.Append(Json{{"event", "second"}}));
    }
    std::ofstream(file, std::ios::binary | std::ios::app) << "{\"event\":\"torn";
    ASSERT_TRUE(log.Append(Json{{"event", "third"}}));
    EXPECT_EQ(Read(file), "{\"event\":\"first\"}\n{\"event\":\"third\"}\n");
}

}  // namespace
