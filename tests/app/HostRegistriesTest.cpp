// Report contributors and content checks belong to the host or list that holds them: two
// hosts (or validations) in one process share nothing.

#include "RunSupport.h"

#include "app/AllTypes.h"
#include "app/AppOptions.h"
#include "app/AutoplayBot.h"
#include "app/ContentChecks.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

flingkeep::AppOptions HeadlessOptions(const std::string& name)
{
    flingkeep::AppOptions options;
    options.headless = true;
    options.dataDir = apptest::ScratchDirectory(name);
    options.contentDir = FLINGKEEP_CONTENT_DIR;
    return options;
}

TEST(HostRegistries, AReportContributorReachesOnlyItsOwnHost)
{
    engine::Log::SetConsoleOutput(false);
    flingkeep::GameHost first(HeadlessOptions("registries-first"));
    const engine::Runtime* seen = nullptr;
    first.AddReportContributor([&seen](const engine::Runtime& runtime, engine::Json& report) {
        seen = &runtime;
        report["extra"] = 1;
    });
    flingkeep::GameHost second(HeadlessOptions("registries-second"));

    const engine::Json firstReport = first.Report();
    EXPECT_EQ(firstReport["extra"], 1);
    EXPECT_EQ(seen, &first.Runtime());  // the contributor reads its host's runtime, not the current one
    EXPECT_FALSE(second.Report().contains("extra"));
    // Both hosts carry the game's keys (null before a scene is open).
    EXPECT_TRUE(firstReport.contains("game_state"));
    EXPECT_TRUE(second.Report().contains("game_state"));
}

TEST(HostRegistries, ContentChecksRunOnlyInTheValidationThatListsThem)
{
    flingkeep::RegisterAllTypes();
    engine::Log::SetConsoleOutput(false);
    engine::Runtime checked{engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR "/scene"}};
    engine::Runtime plain{engine::RuntimeSettings{FLINGKEEP_FIXTURES_DIR "/scene"}};

    flingkeep::ContentChecks extra;
    const engine::Runtime* seen = nullptr;
    extra.Add([&seen](engine::Runtime& runtime, std::vector<std::string>& problems) {
        seen = &runtime;
        problems.push_back("extra check ran");
    });
    const std::vector<std::string> withExtra = flingkeep::ValidateContent(checked, extra);
    const std::vector<std::string> without = flingkeep::ValidateContent(plain, flingkeep::ContentChecks{});

    ASSERT_FALSE(withExtra.empty());
    EXPECT_EQ(withExtra.back(), "extra check ran");
    EXPECT_EQ(seen, &checked);
    EXPECT_EQ(std::count(without.begin(), without.end(), "extra check ran"), 0);
    EXPECT_EQ(withExtra.size(), without.size() + 1);
}

}  // namespace

namespace {

// Two games in one process, each with its own data directory, run frame by frame side by
// side: each keeps its preferences and its SDK records in its own directory, whichever
// host ran last.
TEST(HostRegistries, TwoHostsKeepTheirDataInTheirOwnDirectories)
{
    engine::Log::SetConsoleOutput(false);
    flingkeep::AppOptions firstOptions = HeadlessOptions("registries-data-first");
    flingkeep::AppOptions secondOptions = HeadlessOptions("registries-data-second");
    firstOptions.startLevel = 2;
    {
        flingkeep::GameHost first(firstOptions);
        flingkeep::GameHost second(secondOptions);
        first.Start();
        second.Start();
        flingkeep::AutoplayBot firstBot(first.Runtime(), 1.0f, 1);
        flingkeep::AutoplayBot secondBot(second.Runtime(), 1.0f, 2);
        for (int frame = 0; frame < 240; ++frame) {
            firstBot.Update();
            secondBot.Update();
            first.RunFrame(1.0f / 60);
            second.RunFrame(1.0f / 60);
        }
        EXPECT_EQ(first.Report()["level_index"], 1);
        EXPECT_EQ(second.Report()["level_index"], 0);
        first.EndRun();
        second.EndRun();
    }
    for (const auto* options : {&firstOptions, &secondOptions}) {
        EXPECT_TRUE(std::filesystem::exists(options->dataDir / "preferences.db")) << options->dataDir;
        EXPECT_TRUE(std::filesystem::exists(options->dataDir / "publisher.jsonl")) << options->dataDir;
    }
    const std::string firstRecords = apptest::ReadFile(firstOptions.dataDir / "publisher.jsonl");
    const std::string secondRecords = apptest::ReadFile(secondOptions.dataDir / "publisher.jsonl");
    EXPECT_NE(firstRecords.find("\"level\":2"), std::string::npos) << firstRecords;
    EXPECT_EQ(firstRecords.find("\"level\":1,"), std::string::npos) << firstRecords;
    EXPECT_NE(secondRecords.find("\"level\":1"), std::string::npos) << secondRecords;
    EXPECT_EQ(secondRecords.find("\"level\":2"), std::string::npos) << secondRecords;
}

}  // namespace
