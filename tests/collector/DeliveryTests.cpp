// The game's delivery against a real collector on loopback: every queued record arrives
// once and in order, a collector that is down or a game that ends loses nothing, the
// player's switch stops it, a replay delivers nothing.

#include "CollectorTestSupport.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"
#include "framework/analytics/CollectorDelivery.h"

#include <chrono>
#include <thread>

using namespace collector;
using namespace collector::testing;
using TeskWorks::Analytics::CollectorDelivery;
using nlohmann::json;

namespace {

// Plays both ends of the delivery in one process: a CollectorDelivery component inside an engine
// runtime, and a CollectorServer on a thread of its own. Tests queue records through the static
// Enqueue, run frames until the outbox is empty, and then read the collector's database for what
// arrived under the install id. Game and collector keep their files in separate parts of one
// scratch directory, so either can be ended and started again on what it had stored. SetField
// reaches the component's settings by field name.
template <class T, class V>
void SetField(engine::Component& component, std::string_view name, V value)
{
    engine::ForEachField(component, [&](const engine::FieldRef& field) {
        // A name that matches no field changes nothing and reports nothing, so a renamed field
        // would show only as a test that fails later.
        if (T* target = field.name == name ? field.As<T>() : nullptr) *target = T(std::move(value));
    });
}

// A collector that can be stopped and started again on the same port and store.
class LoopbackCollector {
public:
    explicit LoopbackCollector(const std::filesystem::path& directory) : _settings(TestSettings(directory)) {}
    ~LoopbackCollector() { Stop(); }
    void Start()
    {
        // The store is opened on the same path at each start, so records from before a stop are
        // still there.
        _server = std::make_unique<CollectorServer>(_settings, std::make_unique<SqliteEventStore>(_settings.store.path));
        const int port = _server->Bind();
        ASSERT_GT(port, 0);
        // The first start asks for port 0 and gets a real one. Keeping it makes the next start
        // bind the same port, so an address handed out earlier stays good.
        _settings.port = port;
        _thread = std::thread([this] { _server->Run(); });
        while (!_server->IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The server is told to stop before the join, since the thread ends only when Run returns, and
    // it is destroyed only after that. A second call, such as the destructor's after a test has
    // stopped it, finds no server and does nothing.
    void Stop()
    {
        if (!_server) return;
        _server->Stop();
        _thread.join();
        _server.reset();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_settings.port); }
    std::vector<std::pair<std::int64_t, std::string>> Records(const std::string& install)
    {
        // Opens the database file through a store of its own, so it works whether the server is
        // running or stopped.
        return SqliteEventStore(_settings.store.path).InstallRecords(install);
    }
    // Changes have to be made before Start, which builds the server from these settings.
    CollectorSettings& Settings() { return _settings; }

private:
    CollectorSettings _settings;
    std::unique_ptr<CollectorServer> _server;
    std::thread _thread;
};

class DeliveryTest : public ::testing::Test {
protected:
    DeliveryTest() : collector(scratch.Path() / "collector")
    {
        engine::Log::SetConsoleOutput(false);
        // Messages captured during an earlier test would otherwise count in a test that expects
        // exactly one warning.
        engine::Log::ClearCaptured();
        OpenGame(scratch.Path() / "game" / "preferences.db");
    }
    ~DeliveryTest() override
    {
        // The runtime goes while its preferences still exist, and the global pointer is cleared
        // before the store member is destroyed.
        runtime.reset();
        engine::Preferences::Use(nullptr);
    }

    void OpenGame(const std::filesystem::path& preferencesFile)
    {
        runtime.reset();
        store = std::make_unique<engine::PreferenceStore>(preferencesFile);
        engine::Preferences::Use(store.get());
    }
    // Ends any earlier game and starts a new one on the current preferences. The returned
    // reference is good only until the runtime is reset, which the next call does too.
    CollectorDelivery& StartDelivery(const std::string& url)
    {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        engine::SceneObject& object = runtime->CreateObject("Delivery");
        // The object stays inactive while the fields are set, so the component already has its
        // address and token when it becomes active.
        object.SetActive(false);
        auto* delivery = object.AddComponent<CollectorDelivery>();
        SetField<std::string>(*delivery, "_collectorUrl", url);
        SetField<std::string>(*delivery, "_ingestToken", std::string(kIngestToken));
        SetField<float>(*delivery, "_sendIntervalSeconds", 0.0f);
        object.SetActive(true);
        runtime->RunFrame(1.0f / 60);
        return *delivery;
    }
    // The level number doubles as the record's identity, so a lost or swapped record shows up in
    // its content.
    static json Record(int n) { return LevelRecord("Level_Start", n); }
    // Runs frames until the outbox is empty or `seconds` of real time have passed.
    bool RunUntilDelivered(CollectorDelivery& delivery, double seconds = 10)
    {
        // The limit is in real time because the sending crosses a real socket, while each frame
        // advances the game by a fixed 1/60 s.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            runtime->RunFrame(1.0f / 60);
            // An empty outbox does not prove arrival, since a batch refused for good leaves it as
            // well. Tests therefore look in the collector's store afterwards.
            if (delivery.Outbox()->Size() == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    static void ExpectInOrder(const std::vector<std::pair<std::int64_t, std::string>>& records, int count)
    {
        // Stops here on a wrong count, so the loop cannot index past the end.
        ASSERT_EQ(records.size(), static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            // Sequence numbers start at 1 and have no gaps.
            EXPECT_EQ(records[i].first, i + 1);
            EXPECT_EQ(json::parse(records[i].second), Record(i + 1));
        }
    }

    // Declared first and so destroyed last, after the collector has stopped and the stores in it
    // are closed.
    ScratchDirectory scratch;
    LoopbackCollector collector;
    std::unique_ptr<engine::PreferenceStore> store;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(DeliveryTest, EveryRecordArrivesOnceInOrder)
{
    collector.Start();
    CollectorDelivery& delivery = StartDelivery(collector.Url());
    ASSERT_TRUE(delivery.IsDelivering());
    const std::string install = delivery.Outbox()->InstallId();
    for (int i = 1; i <= 450; ++i) CollectorDelivery::Enqueue(Record(i));  // three batches
    ASSERT_TRUE(RunUntilDelivered(delivery));
    ExpectInOrder(collector.Records(install), 450);
}

TEST_F(DeliveryTest, ACollectorThatIsDownAndAGameThatEndsLoseNothing)
{
    // Started and stopped only to obtain a port on which nothing is listening for now.
    collector.Start();
    const std::string url = collector.Url();
    collector.Stop();
    std::string install;
    {
        CollectorDelivery& delivery = StartDelivery(url);
        install = delivery.Outbox()->InstallId();
        for (int i = 1; i <= 5; ++i) CollectorDelivery::Enqueue(Record(i));
        EXPECT_FALSE(RunUntilDelivered(delivery, 0.3));
        EXPECT_EQ(delivery.Outbox()->Size(), 5u);
    }
    runtime.reset();  // the game ends with the collector still down
    collector.Start();  // back, on the same port
    CollectorDelivery& delivery = StartDelivery(url);
    // The same id shows that the outbox outlived the first game. With a new one, the records would
    // be split over two installs.
    EXPECT_EQ(delivery.Outbox()->InstallId(), install);
    for (int i = 6; i <= 8; ++i) CollectorDelivery::Enqueue(Record(i));
    ASSERT_TRUE(RunUntilDelivered(delivery));
    // Records 1 to 5 come from the first game and 6 to 8 from the second, so the numbering has to
    // continue across the restart.
    ExpectInOrder(collector.Records(install), 8);
}

TEST_F(DeliveryTest, TheEndOfTheGameSendsWhatIsQueued)
{
    collector.Start();
    CollectorDelivery& delivery = StartDelivery(collector.Url());
    const std::string install = delivery.Outbox()->InstallId();
    for (int i = 1; i <= 3; ++i) CollectorDelivery::Enqueue(Record(i));
    runtime->NotifyApplicationQuit();  // as the game's host does at its end; no frame ran since
    runtime.reset();
    ExpectInOrder(collector.Records(install), 3);
}

TEST_F(DeliveryTest, ABatchRefusedForGoodIsDroppedWithAWarningAndTheRestGoesOn)
{
    collector.Start();
    CollectorDelivery& delivery = StartDelivery(collector.Url());
    const std::string install = delivery.Outbox()->InstallId();
    CollectorDelivery::Enqueue(json{{"event", "NotInTheCatalogue"}, {"ints", json::object()}, {"floats", json::object()},
                                    {"bools", json::object()}, {"strings", json::object()}});
    // Here the outbox empties because the batch is dropped, not because it was stored.
    ASSERT_TRUE(RunUntilDelivered(delivery));
    CollectorDelivery::Enqueue(Record(1));
    ASSERT_TRUE(RunUntilDelivered(delivery));
    const auto records = collector.Records(install);
    ASSERT_EQ(records.size(), 1u);
    // The dropped record had used up number 1, so the first one stored is number 2.
    EXPECT_EQ(records[0].first, 2);
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Warning), 1);
}

TEST_F(DeliveryTest, AWrongTokenKeepsTheRecordsQueued)
{
    // The game still sends the usual token, so the collector refuses the sender and not the
    // content, and the record must stay queued.
    collector.Settings().ingestTokens["0.1.0"] = "another-token-of-this-build";
    collector.Start();
    CollectorDelivery& delivery = StartDelivery(collector.Url());
    CollectorDelivery::Enqueue(Record(1));
    EXPECT_FALSE(RunUntilDelivered(delivery, 0.5));
    EXPECT_EQ(delivery.Outbox()->Size(), 1u);
}

TEST_F(DeliveryTest, ThePlayersSwitchStopsDeliveryAndForgetsWhatWaits)
{
    collector.Start();
    const std::string url = collector.Url();
    collector.Stop();
    CollectorDelivery& delivery = StartDelivery(url);
    const std::string install = delivery.Outbox()->InstallId();
    CollectorDelivery::Enqueue(Record(1));
    engine::Preferences::SetInt(CollectorDelivery::SharingPreferenceKey, 0);
    // One frame is enough for the component to notice the changed preference.
    runtime->RunFrame(1.0f / 60);
    EXPECT_EQ(delivery.Outbox()->Size(), 0u);
    CollectorDelivery::Enqueue(Record(2));
    EXPECT_EQ(delivery.Outbox()->Size(), 0u);
    EXPECT_NE(delivery.Outbox()->InstallId(), install);
}

TEST_F(DeliveryTest, OffWithoutAnAddressAndInAReplay)
{
    EXPECT_FALSE(StartDelivery("").IsDelivering());
    OpenGame("");  // preferences in memory, as a replay runs
    collector.Start();
    // A collector is listening this time, so a missing address cannot be why delivery is off.
    EXPECT_FALSE(StartDelivery(collector.Url()).IsDelivering());
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "analytics-outbox.db"));
}

}  // namespace
