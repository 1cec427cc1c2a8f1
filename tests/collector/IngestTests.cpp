// The collector takes a good batch once, and refuses bad input clearly without storing
// anything of it.

#include "CollectorTestSupport.h"

using namespace collector;
using namespace collector::testing;
using nlohmann::json;

namespace {

// Hands batches straight to CollectorServer::HandleBatch, with no socket or thread, and checks
// both the reply and what the store holds afterwards. The fixture gives each test an empty store
// in its own directory. Send wraps the usual path of a JSON batch with a bearer token, while tests
// that need a raw body or no header at all call HandleBatch themselves. Rate limiting is tested
// apart from the fixture, first on the limiter alone with times passed in, then through a server
// with a low rate.
class IngestTest : public ::testing::Test {
protected:
    IngestTest()
        : server(TestSettings(scratch.Path()), std::make_unique<SqliteEventStore>(scratch.Path() / "events.sqlite"))
    {}

    Reply Send(const json& batch, const std::string& token = kIngestToken)
    {
        return server.HandleBatch(batch.dump(), Bearer(token));
    }
    std::int64_t Records() { return server.Store().Summary().records; }

    // Must stay above the server: the server's store is opened in this directory, and it has to be
    // closed again before the directory is removed.
    ScratchDirectory scratch;
    CollectorServer server;
};

TEST_F(IngestTest, StoresABatchOnceHoweverOftenItIsSent)
{
    // Two events and one user-data record, which has a key and a value in place of parameters. It
    // counts as a record like the others.
    const json batch = Batch("b-1", {LevelRecord("Level_Start", 1), LevelRecord("Level_Fail", 1, 30, "tower"),
                                     json{{"user", "TotalSessionCount"}, {"value", 2}}});
    Reply first = Send(batch);
    EXPECT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(json::parse(first.body)["status"], "stored");
    for (int i = 0; i < 3; ++i) {
        Reply again = Send(batch);
        EXPECT_EQ(again.status, 200);
        EXPECT_EQ(json::parse(again.body)["status"], "duplicate");
    }
    const StoreSummary summary = server.Store().Summary();
    EXPECT_EQ(summary.records, 3);
    // Summed over the rows, so the test does not depend on how many rows the store splits a name
    // into.
    std::int64_t starts = 0, fails = 0;
    for (const CountRow& row : summary.counts) {
        if (row.name == "Level_Start") starts += row.count;
        if (row.name == "Level_Fail") {
            fails += row.count;
            EXPECT_EQ(row.detail, "tower");
            // The total is the sum of durations, here the single 30 of the failed level, not 120
            // after four sends.
            EXPECT_EQ(row.total, 30);
        }
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(fails, 1);
    ASSERT_EQ(server.Store().InstallRecords(kInstall).size(), 3u);
    EXPECT_EQ(json::parse(server.Store().InstallRecords(kInstall)[2].second), batch["events"][2]["record"]);
}

TEST_F(IngestTest, ARecordSentAgainUnderAnotherBatchIdCountsOnce)
{
    ASSERT_EQ(Send(Batch("b-1", {LevelRecord("Level_Start", 1)})).status, 200);
    // The second batch repeats number 1 of the same install and adds number 2. It is accepted as a
    // whole, but only the new record is stored, so the total is 2 and not 3.
    ASSERT_EQ(Send(Batch("b-2", {LevelRecord("Level_Start", 1), LevelRecord("Level_Start", 2)})).status, 200);
    EXPECT_EQ(Records(), 2);
    std::int64_t starts = 0;
    for (const CountRow& row : server.Store().Summary().counts) starts += row.count;
    EXPECT_EQ(starts, 2);
}

TEST_F(IngestTest, RefusesBadInputNamingWhatIsWrongAndStoresNothing)
{
    // Each altered batch below is a copy of this one with a single thing wrong, so a refusal can
    // have only that cause.
    const json good = Batch("b-1", {LevelRecord("Level_Start", 1), LevelRecord("Level_Compete", 1, 40)});
    struct Case {
        const char* what;
        std::string body;
        std::string token;
        int status;
        // A part of the error text that has to appear in the reply, so the sender learns which
        // item was wrong.
        const char* message;
    };
    json unknownEvent = good;
    // The second record is spoiled while the first stays good, so a store that wrote records one
    // by one before checking them all would be caught.
    unknownEvent["events"][1]["record"]["event"] = "Level_Teleport";
    json unknownUser = good;
    unknownUser["events"][1]["record"] = {{"user", "HomeAddress"}, {"value", "x"}};
    json noLevel = good;
    noLevel["events"][1]["record"]["ints"].erase("CurrentLevel");
    json badInstall = good;
    badInstall["install_id"] = "player@example.com";
    json badTime = good;
    // Well formed, but February has no 30th day, so checking the pattern alone would let it
    // through.
    badTime["events"][0]["time"] = "2026-02-30T00:00:00Z";
    json future = good;
    future["events"][0]["time"] = "2999-01-01T00:00:00Z";
    json repeatedSeq = good;
    // Batch numbered the two records 1 and 2; now both have number 1.
    repeatedSeq["events"][1]["seq"] = 1;
    json wrongType = good;
    wrongType["events"][0]["record"]["ints"]["Cohort"] = "zero";
    json extraField = good;
    extraField["events"][0]["record"]["email"] = "a@b.c";
    json otherBuild = good;
    // The token sent with this is valid, but only for build 0.1.0.
    otherBuild["build"] = "9.9.9";
    json empty = good;
    empty["events"] = json::array();
    std::vector<json> many;
    // One record more than the 1000 allowed.
    for (int i = 0; i < 1001; ++i) many.push_back(LevelRecord("Level_Start", 1));
    // Status 400 stands for a batch that is malformed, 422 for one that reads well but does not
    // fit the known events and keys, 413 for a limit exceeded and 401 for the token. The last
    // body, 2 MiB of spaces, is not JSON either, so its 413 shows that the size is checked before
    // parsing.
    const std::vector<Case> cases = {
        {"wrong token", good.dump(), "not-the-token", 401, "ingest token"},
        {"no token", good.dump(), "", 401, "ingest token"},
        {"a build without a token", otherBuild.dump(), kIngestToken, 401, "ingest token"},
        {"not JSON", "{\"batch_id\": ", kIngestToken, 400, "not JSON"},
        {"not an object", "[1, 2]", kIngestToken, 400, "not a JSON object"},
        {"no records", empty.dump(), kIngestToken, 400, "\"events\""},
        {"unknown event", unknownEvent.dump(), kIngestToken, 422, "unknown event \"Level_Teleport\""},
        {"unknown user-data key", unknownUser.dump(), kIngestToken, 422, "unknown user-data key \"HomeAddress\""},
        {"level event without level", noLevel.dump(), kIngestToken, 422, "CurrentLevel"},
        {"install id not random hex", badInstall.dump(), kIngestToken, 400, "install_id"},
        {"impossible date", badTime.dump(), kIngestToken, 400, "record 0's \"time\""},
        {"date in the future", future.dump(), kIngestToken, 400, "future"},
        {"seq twice", repeatedSeq.dump(), kIngestToken, 400, "repeats \"seq\" 1"},
        {"parameter of the wrong type", wrongType.dump(), kIngestToken, 400, "ints \"Cohort\" is not an integer"},
        {"unknown field", extraField.dump(), kIngestToken, 400, "unknown field \"email\""},
        {"too many records", Batch("b-9", many).dump(), kIngestToken, 413, "at most 1000"},
        {"too many bytes", std::string(2 << 20, ' '), kIngestToken, 413, "bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty token in a case means no authorization value at all, not a bearer value with
        // nothing after it.
        const Reply reply = server.HandleBatch(c.body, c.token.empty() ? "" : Bearer(c.token));
        EXPECT_EQ(reply.status, c.status) << reply.body;
        EXPECT_NE(json::parse(reply.body).value("error", "").find(c.message), std::string::npos) << reply.body;
        // Checked after each case, so a record that slipped in is reported under the case that let
        // it in.
        EXPECT_EQ(Records(), 0);
    }
    // The good batch is still taken whole afterwards: no refusal kept its id.
    EXPECT_EQ(Send(good).status, 200);
    EXPECT_EQ(Records(), 2);
}

TEST_F(IngestTest, RefusalsNeverCarryTheTokens)
{
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    Send(Batch("b-1", {LevelRecord("Level_Start", 1)}), "wrong-token-value-123");
    const Reply reply = server.HandleBatch(Batch("b-1", {LevelRecord("Level_Start", 1)}).dump(), Bearer("wrong-token-value-123"));
    // Both streams were captured from before the first refusal, so anything logged for either
    // request is searched.
    const std::string logged = ::testing::internal::GetCapturedStderr() + ::testing::internal::GetCapturedStdout();
    for (const std::string& secret : {std::string("wrong-token-value-123"), std::string(kIngestToken), std::string(kDashboardToken)}) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << logged;
        EXPECT_EQ(reply.body.find(secret), std::string::npos);
    }
}

TEST(RateLimiterTest, AllowsABurstThenTheRateAndKeepsInstallsApart)
{
    // Two requests a second, with up to three at once.
    RateLimiter limiter(2, 3);
    // The limiter takes the time as an argument, so the test moves it forward without sleeping.
    const auto start = RateLimiter::Clock::now();
    double retry = 0;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("a", start, retry));
    EXPECT_FALSE(limiter.Allow("a", start, retry));
    // One request at two a second takes half a second to come back.
    EXPECT_NEAR(retry, 0.5, 1e-6);
    EXPECT_TRUE(limiter.Allow("b", start, retry));
    // After 500 ms exactly one request has been regained, so the first call passes and the next,
    // at the same instant, is refused.
    EXPECT_TRUE(limiter.Allow("a", start + std::chrono::milliseconds(500), retry));
    EXPECT_FALSE(limiter.Allow("a", start + std::chrono::milliseconds(500), retry));
}

TEST(RateLimitedIngestTest, AnInstallSendingTooFastIsToldWhenToRetry)
{
    ScratchDirectory scratch;
    CollectorSettings settings = TestSettings(scratch.Path());
    // One batch every two seconds after a burst of two, slow enough that the third call below
    // comes too early.
    settings.batchesPerSecond = 0.5;
    settings.burst = 2;
    CollectorServer server(settings, std::make_unique<SqliteEventStore>(settings.store.path));
    for (int i = 0; i < 2; ++i) {
        // Batch ids and sequence numbers both differ, so neither batch is a duplicate and two
        // records are stored.
        EXPECT_EQ(server.HandleBatch(Batch("b-" + std::to_string(i), {LevelRecord("Level_Start", 1)}, i + 1).dump(),
                                     Bearer(kIngestToken)).status, 200);
    }
    const Reply refused = server.HandleBatch(Batch("b-3", {LevelRecord("Level_Start", 1)}, 3).dump(), Bearer(kIngestToken));
    EXPECT_EQ(refused.status, 429);
    EXPECT_GT(refused.retryAfterSeconds, 0);
    // The refused batch left nothing behind, so it can be sent again later.
    EXPECT_EQ(server.Store().Summary().records, 2);
    // Another install is not held back.
    EXPECT_EQ(server.HandleBatch(Batch("c-1", {LevelRecord("Level_Start", 1)}, 1, "2026-01-01T10:00:00Z",
                                       "ffffffffffffffffffffffffffffffff").dump(), Bearer(kIngestToken)).status, 200);
}

}  // namespace
