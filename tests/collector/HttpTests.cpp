// The collector over loopback HTTP: the byte limit before a body is read, the dashboard
// behind its token, the page.

#include "CollectorTestSupport.h"

#include <httplib.h>

#include <thread>

using namespace collector;
using namespace collector::testing;
using nlohmann::json;

namespace {

// Drives a running CollectorServer with a real HTTP client, so that routes, headers and status
// codes are tested together with the handling behind them. The fixture binds a free port, runs the
// server on its own thread and waits until it accepts requests before it makes the client.
// Teardown stops the server first, because the thread can be joined only once Run has returned.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CollectorSettings settings = TestSettings(scratch.Path());
        // Low enough that the 100 KiB body sent below goes over it.
        settings.maxBatchBytes = 64 * 1024;
        server = std::make_unique<CollectorServer>(settings, std::make_unique<SqliteEventStore>(settings.store.path));
        port = server->Bind();
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server->Run(); });
        while (!server->IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
    }
    void TearDown() override
    {
        server->Stop();
        thread.join();
    }

    ScratchDirectory scratch;
    std::unique_ptr<CollectorServer> server;
    int port = 0;
    std::thread thread;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(HttpTest, TakesABatchAndRefusesAnOversizedBodyWithAReason)
{
    const httplib::Headers auth = {{"Authorization", Bearer(kIngestToken)}};
    auto stored = client->Post("/v1/batches", auth, Batch("b-1", {LevelRecord("Level_Start", 1)}).dump(), "application/json");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->status, 200) << stored->body;

    // The body is not JSON either, so status 413 instead of 400 shows that the size is judged
    // before the content.
    auto big = client->Post("/v1/batches", auth, std::string(100 * 1024, 'x'), "application/json");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    EXPECT_NE(big->body.find("too large"), std::string::npos) << big->body;
    // Only the record of the first post counts.
    EXPECT_EQ(server->Store().Summary().records, 1);
}

TEST_F(HttpTest, TheDashboardFiguresNeedTheDashboardToken)
{
    client->Post("/v1/batches", {{"Authorization", Bearer(kIngestToken)}},
                 Batch("b-1", {LevelRecord("Level_Start", 4)}).dump(), "application/json");
    // The ingest token is valid for posting batches, yet it must not open the figures.
    for (const std::string& token : {std::string(), std::string(kIngestToken), std::string("nope")}) {
        auto refused = client->Get("/v1/dashboard", {{"Authorization", Bearer(token)}});
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 401);
        // This key belongs to the figures, so a refusal that contained it would be giving data
        // away.
        EXPECT_EQ(refused->body.find("starts"), std::string::npos);
    }
    auto figures = client->Get("/v1/dashboard", {{"Authorization", Bearer(kDashboardToken)}});
    ASSERT_TRUE(figures);
    ASSERT_EQ(figures->status, 200);
    EXPECT_EQ(json::parse(figures->body)["levels"][0]["starts"], 1);

    // The page itself is served without a token and therefore must not contain one.
    auto page = client->Get("/dashboard");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("Level funnel"), std::string::npos);
    EXPECT_EQ(page->body.find(kDashboardToken), std::string::npos);
    EXPECT_EQ(client->Get("/healthz")->status, 200);
}

}  // namespace
