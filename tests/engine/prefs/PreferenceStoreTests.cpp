// Values, kinds, keys and deletions of PreferenceStore across closing and reopening its file.

#include "PrefsTestSupport.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using engine::PreferenceStore;
using engine::PreferenceValue;
using prefs_test::ScratchFolder;

namespace {

// The alternative held by `value`, an int, a float or a string, decides which setter and getter
// the helpers below use.
struct Entry {
    std::string key;
    PreferenceValue value;
};

// Checks one entry through the getter of its kind. The fallbacks -7, -7.0f and "<default>" occur
// in none of the test entries, so a getter that falls back cannot pass for a stored value.
void ExpectStored(const PreferenceStore& store, const Entry& entry)
{
    SCOPED_TRACE("key \"" + entry.key + "\"");
    ASSERT_TRUE(store.HasKey(entry.key));
    if (const int* number = std::get_if<int>(&entry.value)) {
        EXPECT_EQ(store.GetInt(entry.key, -7), *number);
    } else if (const float* real = std::get_if<float>(&entry.value)) {
        const float read = store.GetFloat(entry.key, -7.0f);
        // NaN is unequal to itself, and its exact bits are not kept in the file, so only being NaN
        // is required.
        if (std::isnan(*real)) {
            EXPECT_TRUE(std::isnan(read));
        } else {  // bit for bit, so -0 and subnormals count
            // With == a stored -0.0f that came back as 0.0f would go unnoticed.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(*real))
                << read << " vs " << *real;
        }
    } else {
        EXPECT_EQ(store.GetString(entry.key, "<default>"), std::get<std::string>(entry.value));
    }
}

void StoreAll(PreferenceStore& store, const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries) {
        if (const int* number = std::get_if<int>(&entry.value)) {
            store.SetInt(entry.key, *number);
        } else if (const float* real = std::get_if<float>(&entry.value)) {
            store.SetFloat(entry.key, *real);
        } else {
            store.SetString(entry.key, std::get<std::string>(entry.value));
        }
    }
}

// Rows of the preferences table, read over a separate connection.
int CountRows(const std::filesystem::path& file, const char* where = "1")
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const std::string sql = std::string("SELECT count(*) FROM preferences WHERE ") + where;
    sqlite3_stmt* stmt = nullptr;
    // Stays -1 if the file cannot be opened or the table does not exist, so such a failure cannot
    // be mistaken for an empty table. Finalize and close both accept the null pointers left in
    // that case.
    int count = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        count = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return count;
}

TEST(PreferenceStore, ValuesOfEveryKindSurviveReopening)
{
    // The type of each literal chooses the kind, so 3.0f must come back as a float although its
    // value is whole. "a\0b" is given its length of 3, because otherwise the string would end at
    // the zero byte. Eight of the nine floats are not NaN, which is the count expected at the end.
    const std::vector<Entry> entries = {
        {"int.zero", 0},
        {"int.negative", -1},
        {"int.min", std::numeric_limits<int>::min()},
        {"int.max", std::numeric_limits<int>::max()},
        {"float.tenth", 0.1f},
        {"float.negative-zero", -0.0f},
        {"float.subnormal", std::numeric_limits<float>::denorm_min()},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.lowest", std::numeric_limits<float>::lowest()},
        {"float.infinity", std::numeric_limits<float>::infinity()},
        {"float.minus-infinity", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"float.whole", 3.0f},
        {"text.empty", std::string()},
        {"text.plain", std::string("_coinsCount!120;")},
        {"text.nul-inside", std::string("a\0b", 3)},
        {"text.long", std::string(200000, 'x')},
    };
    ScratchFolder folder;
    // Neither folder exists yet, so opening the store has to create both.
    const auto file = folder / "nested" / "deeper" / "prefs.db";
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        StoreAll(store, entries);
        // This first pass reads the values before any save; the pass after reopening shows that
        // the file gives the same ones.
        for (const Entry& entry : entries) {
            ExpectStored(store, entry);
        }
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    PreferenceStore reopened(file);
    for (const Entry& entry : entries) {
        ExpectStored(reopened, entry);
    }
    // Every float but NaN (which SQLite keeps as NULL) goes in as REAL.
    EXPECT_EQ(CountRows(file, "kind = 2 AND typeof(value) = 'real'"), 8);
}

TEST(PreferenceStore, KeysAndTextsAreStoredLiterally)
{
    // Quotes, SQL fragments, parameter markers, other scripts, control characters and the empty
    // string all count as ordinary keys. Any of them pasted into a statement would break it or
    // change its meaning.
    const std::vector<std::string> awkward = {
        "it's",
        "say \"hi\"",
        "x'); DROP TABLE preferences; --",
        "' OR '1'='1",
        "a;b;c",
        "?1 :name @p $v",
        "ключ",
        "🎮 level",
        "",
        "line\nbreak\ttab",
        "%s%n{}",
    };
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < awkward.size(); ++i) {
        // Pairs the list with its own reverse: "it's" gets the text "%s%n{}", and the sixth of the
        // eleven strings gets itself.
        entries.push_back({awkward[i], awkward[awkward.size() - 1 - i]});  // texts are awkward too
    }
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    {
        PreferenceStore store(file);
        StoreAll(store, entries);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(file);
    for (const Entry& entry : entries) {
        ExpectStored(reopened, entry);
    }
    // A key cut off at its quote would show up as "it". The row count then shows that the table
    // still exists and that no key was merged with another or stored twice.
    EXPECT_FALSE(reopened.HasKey("it"));
    EXPECT_EQ(CountRows(file), static_cast<int>(entries.size()));
}

TEST(PreferenceStore, ReadingAnotherKindGivesTheDefault)
{
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    {
        PreferenceStore store(file);
        store.SetInt("int", 5);
        store.SetFloat("float", 2.5f);
        // The text looks like a number on purpose: GetInt must still return the default and not 7.
        store.SetString("text", "7");
        // Writing another kind replaces the value: one key, one value.
        store.SetInt("changed", 1);
        store.SetString("changed", "now a text");
        ASSERT_TRUE(store.Save());
    }
    // Reading through a new store shows that the kind is kept in the file along with the value.
    PreferenceStore store(file);
    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "none"), "none");
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetString("float", "none"), "none");
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetFloat("text", -1.0f), -1.0f);
    // The earlier int 1 must not remain under the key once a text has replaced it, and the row
    // count at the end checks the same in the file.
    EXPECT_EQ(store.GetInt("changed", -1), -1);
    EXPECT_EQ(store.GetString("changed"), "now a text");
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(CountRows(file, "key = 'changed'"), 1);
}

TEST(PreferenceStore, DeletionsReachTheFileOnSave)
{
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    {
        PreferenceStore store(file);
        for (const char* key : {"a", "b", "c", "d"}) {
            store.SetInt(key, 1);
        }
        ASSERT_TRUE(store.Save());
        // CountRows uses its own connection while the store is still open, so the rows must be
        // committed by the time Save returns.
        EXPECT_EQ(CountRows(file), 4) << "in the file when Save returns";
        store.DeleteKey("a");
        // The last change to a key before a save decides. Key b ends deleted although it was set
        // to 2, and c ends as "back" although it was deleted, so of the four rows only c and d
        // remain.
        store.SetInt("b", 2);
        store.DeleteKey("b");  // a change then a deletion before one save
        store.DeleteKey("c");
        store.SetString("c", "back");  // a deletion then a new value
        store.DeleteKey("never-there");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(CountRows(file), 2) << "each later save of the same store as well";
        // Setting a value that is already stored must neither make the save fail nor add a second
        // row.
        store.SetInt("d", 1);  // a value it already holds
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(CountRows(file, "key = 'd'"), 1);
    }
    {
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_EQ(store.GetString("c"), "back");
        EXPECT_EQ(store.GetInt("d"), 1);

        // The clear shows at once in this store but reaches the file only with Save. It must be
        // applied before the new key is written, or after-clear would be lost as well.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("d"));
        store.SetInt("after-clear", 3);  // written after the clear, so it stays
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_FALSE(store.HasKey("d"));
    EXPECT_EQ(store.GetInt("after-clear"), 3);
    EXPECT_EQ(CountRows(file), 1);
}

TEST(PreferenceStore, ChangesWaitForSaveAndDestructionSavesThem)
{
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    PreferenceStore writer(file);
    writer.SetInt("CurrentLevel", 4);
    EXPECT_TRUE(writer.HasUnsavedChanges());
    // The result is 0 and not -1, so opening the store has already created the table and only the
    // rows wait for a save.
    EXPECT_EQ(CountRows(file), 0) << "nothing reaches the file before a save";
    {
        // This second store saves on destruction while `writer` is still open with its own change
        // pending.
        PreferenceStore other(file);
        other.SetInt("IsVibrationOn", 0);
    }  // destroyed without Save()
    EXPECT_EQ(CountRows(file, "key = 'IsVibrationOn'"), 1);
}

TEST(PreferenceStore, EntriesThatCannotBeReadAreSkippedAndKept)
{
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    {
        PreferenceStore store(file);
        store.SetInt("good", 1);
        ASSERT_TRUE(store.Save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Each row fails in its own way: a text under the kind used for ints, a number above the int
    // maximum of 2147483647, and a kind the store does not know.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO preferences VALUES('text-as-int', 1, 'abc'), "
                           "('huge-int', 1, 9999999999), ('odd-kind', 7, 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    engine::Log::ClearCaptured();
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("good"), 1);
        EXPECT_FALSE(store.HasKey("text-as-int"));
        // One warning for each unreadable row, and the loop below checks that each key is named.
        EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Warning), 3);
        for (const char* key : {"text-as-int", "huge-int", "odd-kind"}) {
            EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Warning, key)) << key;
        }
        // This save must write only what changed. Rewriting the whole table from memory would drop
        // the three rows that were skipped, whereas now good, other and those three make 5.
        store.SetInt("other", 2);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(CountRows(file), 5) << "unreadable entries are left as they are";
}

}  // namespace
