// Checkpoints: the content asset, when the loader writes it, and how bad values stop it.

#include "PersistenceTestSupport.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "framework/persistence/GameStateCheckpoint.h"
#include "framework/persistence/GameStateCheckpointLoader.h"
#include "framework/persistence/PreferenceUtils.h"
#include "framework/persistence/SerializationErrors.h"
#include "support/ScratchDirectory.h"

#include <filesystem>
#include <fstream>

namespace TeskWorks::GameStateCheckpoint {
namespace {

using engine::Preferences;
// Each test writes small JSON files to its own scratch directory, loads them as checkpoint assets
// through a second runtime rooted there, and lets a loader component copy the snapshot into the
// preferences. That second runtime holds the assets and loaders, while the preferences go through
// the static Preferences front to the in-memory store of the base fixture, where the results are
// checked. The asset loader must be registered before the first asset is loaded, and a checkpoint
// must be handed to its loader component before the snapshot can be applied.
constexpr std::string_view FlagKey = GameStateCheckpointLoader::CheckpointLoadedOnceKey;

class CheckpointTest : public Testing::SceneTest {
protected:
    // The directory name carries the running test's name, so tests do not share files.
    // RegisterLoader comes before any call of Asset, which relies on it to turn JSON into a
    // GameStateCheckpoint.
    CheckpointTest()
        : contentRoot(testsupport::ScratchDirectory(std::string("checkpoint-") + ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          contentRuntime(engine::RuntimeSettings{contentRoot})
    {
        GameStateCheckpoint::RegisterLoader();
    }
    // The directory goes first, while contentRuntime still exists. The runtime is destroyed next,
    // and only then does the base fixture detach the preference store.
    ~CheckpointTest() override { std::filesystem::remove_all(contentRoot); }

    GameStateCheckpoint& Asset(const std::string& json)
    {
        // The counter gives each call a new file, checkpoint1.json, then checkpoint2.json, so a
        // second asset in one test does not overwrite the first.
        std::string name = "checkpoint" + std::to_string(++files) + ".json";
        // The stream is a temporary: it is flushed and closed at the end of this statement, so
        // Load below finds the whole text on disk.
        std::ofstream(contentRoot / name) << json;
        return contentRuntime.GetAssets().Load<GameStateCheckpoint>(name);
    }

    GameStateCheckpoint& Checkpoint(bool isActive, bool always, std::vector<PreferenceItem> items)
    {
        // An empty JSON object is accepted, so the asset comes from the normal load and its fields
        // are then set in memory. This also lets a test place an item type that is not one of the
        // enumerators.
        GameStateCheckpoint& checkpoint = Asset("{}");
        checkpoint.isActive = isActive;
        checkpoint.alwaysLoadOnInit = always;
        checkpoint.preferenceSnapshot = std::move(items);
        return checkpoint;
    }

    // A loader placed in the scene: it applies the checkpoint at its creation step.
    GameStateCheckpointLoader& Loader(GameStateCheckpoint& checkpoint)
    {
        engine::SceneObject& object = contentRuntime.CreateObject("Checkpoint");
        // The object is switched off before the component is added, so the creation step waits
        // until SetCheckpoint has run. On an active object that step would come too early to see
        // the checkpoint.
        object.SetActive(false);
        auto* loader = object.AddComponent<GameStateCheckpointLoader>();
        loader->SetCheckpoint(&checkpoint);
        object.SetActive(true);
        return *loader;
    }

    // Declared before contentRuntime because members are initialised in declaration order and the
    // runtime is built from this path.
    std::filesystem::path contentRoot;
    engine::Runtime contentRuntime;
    int files = 0;
};

TEST_F(CheckpointTest, AssetReadsFromContentAndLabelsItsItems)
{
    GameStateCheckpoint& checkpoint = Asset(R"({"alwaysLoadOnInit": false, "preferenceSnapshot": [
        {"Key": "CurrentLevel", "Type": "Int", "Value": "4"},
        {"Key": "Volume", "Type": "Float", "Value": "0.5"}]})");
    // isActive is absent from the JSON, so true is its default.
    EXPECT_TRUE(checkpoint.isActive);
    EXPECT_FALSE(checkpoint.alwaysLoadOnInit);
    ASSERT_EQ(checkpoint.preferenceSnapshot.size(), 2u);
    // The label is not in the JSON: it is built from key, colon, tab and value.
    EXPECT_EQ(checkpoint.preferenceSnapshot[0].Name, "CurrentLevel:\t4");
    EXPECT_EQ(checkpoint.preferenceSnapshot[1].Type, PrefType::Float);

    // An unknown type name and, below, a misspelled field name are both refused instead of being
    // replaced by a default or ignored.
    EXPECT_THROW(Asset(R"({"preferenceSnapshot": [{"Key": "a", "Type": "Double", "Value": "1"}]})"),
                 engine::ContentError);
    EXPECT_THROW(Asset(R"({"isActiv": true})"), engine::ContentError);
}

TEST_F(CheckpointTest, WritesEveryKindAndSetsTheFlag)
{
    // The items cover lenient number reading: " 4 " is read as 4 despite its spaces, and "1,000.5"
    // as 1000.5 with the comma as a group separator. Type 7 matches no kind, so that item is
    // logged but not stored, and it does not stop the run.
    GameStateCheckpointLoader& loader = Loader(Checkpoint(true, true,
                                                          {
                                                              {"", "CurrentLevel", PrefType::Int, " 4 "},
                                                              {"", "Volume", PrefType::Float, "1,000.5"},
                                                              {"", "Name", PrefType::String, "Keep"},
                                                              {"", "Odd", static_cast<PrefType>(7), "x"},
                                                          }));
    EXPECT_TRUE(loader.IsLoadedOnce());
    EXPECT_EQ(Preferences::GetInt("CurrentLevel"), 4);
    EXPECT_EQ(Preferences::GetFloat("Volume"), 1000.5f);
    EXPECT_EQ(Preferences::GetString("Name"), "Keep");
    EXPECT_FALSE(Preferences::HasKey("Odd"));
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Info, "Odd : x"));
    // The log shows the value as the snapshot holds it, with its spaces, not the parsed 4.
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Info, "CurrentLevel :  4 "));
    EXPECT_EQ(Preferences::GetInt(FlagKey), 1);
    EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST_F(CheckpointTest, WhenTheLoaderWrites)
{
    // Inactive: nothing written, the flag neither read nor set.
    Preferences::SetInt(FlagKey, 1);
    GameStateCheckpointLoader& inactive = Loader(Checkpoint(false, true, {{"", "a", PrefType::Int, "1"}}));
    // The stored flag is 1 at this point, so false here proves that an inactive checkpoint does
    // not look at it.
    EXPECT_FALSE(inactive.IsLoadedOnce());
    EXPECT_FALSE(Preferences::HasKey("a"));

    // Applied before and only once: nothing written.
    GameStateCheckpointLoader& once = Loader(Checkpoint(true, false, {{"", "a", PrefType::Int, "1"}}));
    // The flag is still 1 from the start of the test, which is what makes this loader count as
    // applied.
    EXPECT_TRUE(once.IsLoadedOnce());
    EXPECT_FALSE(Preferences::HasKey("a"));

    // Applied before and always: written again over the player's value.
    Preferences::SetInt("a", 9);
    Loader(Checkpoint(true, true, {{"", "a", PrefType::Int, "1"}}));
    EXPECT_EQ(Preferences::GetInt("a"), 1);

    // First run with an empty snapshot: flag set and flushed.
    Preferences::DeleteKey(FlagKey);
    GameStateCheckpointLoader& empty = Loader(Checkpoint(true, false, {}));
    EXPECT_TRUE(empty.IsLoadedOnce());
    EXPECT_EQ(Preferences::GetInt(FlagKey), 1);
    EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST_F(CheckpointTest, UnreadableValuesStopTheSnapshot)
{
    struct Case {
        const char* value;
        PrefType type;
    };
    // The integer cases are a word, a number above the int maximum of 2147483647, and a fraction,
    // which is refused and not cut to 1.
    for (Case c : {Case{"four", PrefType::Int}, Case{"99999999999", PrefType::Int}, Case{"1.5", PrefType::Int},
                   Case{"half", PrefType::Float}}) {
        // Clearing and saving gives each round an empty store with no pending changes, so the
        // checks at the end see only what this round wrote.
        Preferences::DeleteAll();
        store.Save();
        GameStateCheckpoint& checkpoint = Checkpoint(true, true,
                                                     {
                                                         {"", "before", PrefType::String, "yes"},
                                                         {"", "bad", c.type, c.value},
                                                         {"", "after", PrefType::String, "no"},
                                                     });
        engine::SceneObject& object = contentRuntime.CreateObject("Loader");
        // Here the object is active and the checkpoint is set afterwards, so the snapshot is
        // applied by the direct call below, where the exception can be caught.
        auto* loader = object.AddComponent<GameStateCheckpointLoader>();
        loader->SetCheckpoint(&checkpoint);
        EXPECT_THROW(loader->LoadFromCheckpoint(), Serialization::SerializationError) << c.value;
        // Items are written in order with no rollback: "before" stays, "after" is not reached, and
        // the flag is not set, so the failed run does not count as applied.
        EXPECT_EQ(Preferences::GetString("before"), "yes");
        EXPECT_FALSE(Preferences::HasKey("after")) << c.value;
        EXPECT_FALSE(Preferences::HasKey(FlagKey)) << c.value;
        EXPECT_TRUE(store.HasUnsavedChanges()) << "not flushed";
    }
}

TEST_F(CheckpointTest, ConvertIntToDoubleString)
{
    Preferences::SetInt("a", 7);
    // A conversion moves the value: the text appears under the second key and the first key is
    // deleted.
    PreferenceUtils::ConvertIntToDoubleString("a", "b");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_EQ(Preferences::GetString("b"), "7");

    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    Preferences::SetInt("big", -2147483647 - 1);
    PreferenceUtils::ConvertIntToDoubleString("big", "bigText");
    EXPECT_EQ(Preferences::GetString("bigText"), "-2147483648");

    PreferenceUtils::ConvertIntToDoubleString("missing", "c");
    EXPECT_FALSE(Preferences::HasKey("c"));
    Preferences::SetInt("minus", -1);
    // A stored -1 is left where it is and no text is written, as with a missing key. This concerns
    // -1 alone, since -2147483648 was converted above.
    PreferenceUtils::ConvertIntToDoubleString("minus", "d");
    EXPECT_TRUE(Preferences::HasKey("minus"));
    EXPECT_FALSE(Preferences::HasKey("d"));
}

}  // namespace
}  // namespace TeskWorks::GameStateCheckpoint
