// The publisher SDK's records, spline nodes and the encrypted-preference key setting.

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/Application.h"
#include "engine/platform/EncryptedPreferenceKey.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/platform/SplineNode.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Runtime.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature, which has to be tested in a nested #if
// because other compilers may not know it.
#define FLINGKEEP_HAS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC defines its own macro instead. If neither branch applies, the name counts as 0 in the #if
// below and the malloc.h side is taken.
#define FLINGKEEP_HAS_ASAN 1
#endif
#if FLINGKEEP_HAS_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Bytes the program holds on the heap now.
std::size_t AllocatedBytes()
{
#if FLINGKEEP_HAS_ASAN
    // The sanitizer replaces malloc with its own allocator, so the C library's figures would miss
    // these allocations.
    return __sanitizer_get_current_allocated_bytes();
#else
    // Counts the bytes in allocations still in use, not freed memory that the allocator holds on
    // to.
    return mallinfo2().uordblks;
#endif
}

std::vector<std::string> ReadLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    // getline also returns a last piece without a newline, so a torn end would show up as one more
    // line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(PublisherSdkTest, WritesOneJsonLinePerEventAfterTheInitialisation)
{
    const auto directory = testsupport::ScratchDirectory("publisher-sdk");
    {
        // The inner scope ends the runtime before the file is read back.
        RuntimeSettings settings{FLINGKEEP_FIXTURES_DIR};
        settings.dataDirectory = directory;
        Runtime runtime(settings);
        int ready = 0;
        PublisherSdk::Initialize([&] { ++ready; });
        // The callback has already run when Initialize returns; no frame is needed.
        EXPECT_EQ(ready, 1);
        // 30 frames of 1/60 s make the 0.5 s expected as the time of level_started.
        for (int i = 0; i < 30; ++i) runtime.RunFrame(1.0f / 60);
        PublisherSdk::LevelStarted(1);
        PublisherSdk::LevelCompleted(1);
        PublisherSdk::LevelFailed(2);
        EXPECT_EQ(PublisherSdk::RecordFile(), directory / "publisher.jsonl");
    }
    const auto lines = ReadLines(directory / "publisher.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"({"event":"initialized"})");
    // rfind from position 0 is a starts-with test. The prefix stops before the closing brace, so
    // 0.5000001 would pass as well, but 0.4999 would not.
    EXPECT_EQ(lines[1].rfind(R"({"event":"level_started","level":1,"time":0.5)", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind(R"({"event":"level_completed","level":1,"time":)", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3].rfind(R"({"event":"level_failed","level":2,"time":)", 0), 0u) << lines[3];
}

TEST(PublisherSdkTest, ATornLastLineIsMovedAsideSoEveryLineParses)
{
    const auto directory = testsupport::ScratchDirectory("publisher-torn") / "data";
    struct Case {
        const char* before;  // the file as a crash left it
        const char* fragment;
        std::size_t linesKept;
    };
    // The first case keeps one whole line and moves the fragment aside; the second has no whole
    // line to keep; the third ends in a newline, so nothing is torn.
    for (const Case& c : {Case{"{\"event\":\"initialized\"}\n{\"event\":\"level_sta", "{\"event\":\"level_sta", 1},
                          Case{"{\"ev", "{\"ev", 0}, Case{"{\"event\":\"initialized\"}\n", "", 1}}) {
        // A fresh folder for each case, or the torn file of the one before would be counted again.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        std::ofstream(directory / "publisher.jsonl", std::ios::binary) << c.before;
        Log::SetConsoleOutput(false);
        Log::ClearCaptured();
        {
            RuntimeSettings settings{FLINGKEEP_FIXTURES_DIR};
            settings.dataDirectory = directory;
            Runtime runtime(settings);
            PublisherSdk::Initialize({});
            PublisherSdk::LevelCompleted(3);
        }
        const auto lines = ReadLines(directory / "publisher.jsonl");
        // The two added lines are the initialisation and the completed level: 1 + 2 = 3 lines for
        // the first case, 0 + 2 = 2 for the second.
        ASSERT_EQ(lines.size(), c.linesKept + 2) << c.before;
        for (const std::string& line : lines) EXPECT_NO_THROW((void)Json::parse(line)) << line;
        EXPECT_EQ(lines.back().rfind(R"({"event":"level_completed","level":3,)", 0), 0u) << lines.back();

        std::vector<std::filesystem::path> torn;
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            // Matched by prefix, since the rest of the name varies.
            if (entry.path().filename().string().rfind("publisher.jsonl.torn-", 0) == 0) torn.push_back(entry.path());
        }
        if (*c.fragment == '\0') {
            EXPECT_TRUE(torn.empty());
            EXPECT_EQ(Log::CountCaptured(LogLevel::Warning), 0);
            continue;
        }
        ASSERT_EQ(torn.size(), 1u) << c.before;
        std::ifstream in(torn[0], std::ios::binary);
        // The fragment must survive byte for byte, not just vanish from the log.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.fragment);
        EXPECT_TRUE(Log::ContainsCaptured(LogLevel::Warning, "its last line was incomplete")) << c.before;
    }
}

TEST(PublisherSdkTest, RecordsAreNotKeptInMemory)
{
    Runtime runtime(RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
    PublisherSdk::Initialize({});
    // One record goes out before measuring, so memory set up by the first one is not counted as
    // growth.
    PublisherSdk::LevelStarted(1);
    const std::size_t before = AllocatedBytes();
    // Two records per level make 40,000. The 64 KiB allowed below is about 1.6 bytes for each, so
    // even one 8-byte pointer kept per record (320,000 bytes) would fail.
    for (int level = 1; level <= 20000; ++level) {
        PublisherSdk::LevelStarted(level);
        PublisherSdk::LevelCompleted(level);
    }
    // Every record kept would cost a few hundred bytes: 40,000 of them, megabytes.
    EXPECT_LT(AllocatedBytes(), before + 64 * 1024);
}

TEST(SplineNodeTest, NodeIsAPointWithIdentityAndName)
{
    RegisterEngineTypes();
    Runtime runtime(RuntimeSettings{FLINGKEEP_FIXTURES_DIR});
    SceneObject& path = runtime.CreateObject("Path");
    path.GetTransform().SetPosition(Vector3(1, 2, 0));
    SceneObject& a = runtime.CreateObject("NodeA", &path);
    a.GetTransform().SetLocalPosition(Vector3(3, 0, 0));
    Ref<SplineNode> first(a.AddComponent<SplineNode>());
    // A second Ref to the same component, fetched separately, must compare equal to the first.
    Ref<SplineNode> again(a.GetComponent<SplineNode>());
    Ref<SplineNode> other(runtime.CreateObject("NodeB").AddComponent<SplineNode>());
    // The world position is the parent's {1, 2, 0} plus the local {3, 0, 0}.
    EXPECT_EQ(first->Position(), Vector3(4, 2, 0));
    EXPECT_EQ(first->NodeName(), "NodeA");
    EXPECT_TRUE(first == again);
    EXPECT_FALSE(first == other);
    // The Ref is tested after a further frame and must then read as false, although it was never
    // reset.
    runtime.Destroy(a);
    runtime.RunFrame(1.0f / 60);
    EXPECT_FALSE(first) << "a destroyed node counts as none";
}

class PrefsKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::SetConsoleOutput(false);
        Log::ClearCaptured();
    }
    void TearDown() override
    {
        // The environment and the loaded key belong to the whole process. GoogleTest runs TearDown
        // after a failed ASSERT too, so neither reaches the next test.
        unsetenv(EncryptedPreferenceKey::kSetting);
        EncryptedPreferenceKey::Clear();
    }
};

TEST_F(PrefsKeyTest, KeyComesFromTheSettingAndIsNeverLogged)
{
    // All 32 characters are hex digits, yet the key is expected back as this very text.
    const std::string key = "0123456789abcdef0123456789ABCDEF";
    setenv(EncryptedPreferenceKey::kSetting, key.c_str(), 1);
    EXPECT_TRUE(EncryptedPreferenceKey::LoadFromEnvironment());
    EXPECT_EQ(EncryptedPreferenceKey::Key(), key);
    EXPECT_EQ(Log::Captured().size(), 0u);

    // 64 hex digits give 32 bytes: 41 42 43 44 becomes ABCD, and the closing ff becomes the byte
    // 0xFF.
    setenv(EncryptedPreferenceKey::kSetting, "41424344454647484142434445464748414243444546474841424344454647ff", 1);
    EXPECT_TRUE(EncryptedPreferenceKey::LoadFromEnvironment());
    ASSERT_EQ(EncryptedPreferenceKey::Key().size(), 32u);
    EXPECT_EQ(EncryptedPreferenceKey::Key().substr(0, 4), "ABCD");
    // char may be signed, and 0xFF would then compare as -1 without the cast.
    EXPECT_EQ(static_cast<unsigned char>(EncryptedPreferenceKey::Key().back()), 0xFFu);
}

// Both cases return false and leave no key; they differ in the log, where a missing setting is
// information and a malformed one a warning.
TEST_F(PrefsKeyTest, MissingSettingIsNotedAndMalformedOneWarnsAndLeavesNoKey)
{
    unsetenv(EncryptedPreferenceKey::kSetting);
    EXPECT_FALSE(EncryptedPreferenceKey::LoadFromEnvironment());
    EXPECT_FALSE(EncryptedPreferenceKey::HasKey());
    EXPECT_TRUE(Log::ContainsCaptured(LogLevel::Info, "FLINGKEEP_PREFS_KEY is not set"));
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warning), 0);

    // Drops the message of the first half, which would otherwise be the entry at index 0 checked
    // below.
    Log::ClearCaptured();
    // 16 characters, so it has neither of the two lengths accepted above.
    const std::string secret = "too-short-secret";
    setenv(EncryptedPreferenceKey::kSetting, secret.c_str(), 1);
    EXPECT_FALSE(EncryptedPreferenceKey::LoadFromEnvironment());
    EXPECT_FALSE(EncryptedPreferenceKey::HasKey());
    ASSERT_EQ(Log::CountCaptured(LogLevel::Warning), 1);
    EXPECT_EQ(Log::Captured()[0].text.find(secret), std::string::npos) << "the value is not logged";
}

}  // namespace
