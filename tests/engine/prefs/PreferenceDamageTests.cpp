// PreferenceStore over files it cannot use: damaged ones are moved aside, unreachable ones
// leave the store working in memory.

#include "PrefsTestSupport.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <functional>

using engine::Log;
using engine::LogLevel;
using engine::PreferenceStore;
using prefs_test::ReadBytes;
using prefs_test::ScratchFolder;
using prefs_test::WriteBytes;

namespace {

// sqlite3_open creates the file if it is absent. A failed ASSERT leaves only this helper, so the
// test checks HasFatalFailure after the damage is made.
void RunSql(const std::filesystem::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// `make` gets a path in a fresh folder where no file exists yet and has to leave an unusable file
// there. `name` becomes part of the test's name.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Damage.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

const Damage Damages[] = {
    {"garbage",
     [](const std::filesystem::path& file) {
         std::string garbage;
         // The text adds up to 9790 bytes and lacks the header string of an SQLite file. An empty
         // file would not do, because SQLite takes one for a new database.
         for (int i = 0; i < 300; ++i) {
             garbage += "this is not a database, line " + std::to_string(i) + "\n";
         }
         WriteBytes(file, garbage);
     }},
    {"other_schema",
     [](const std::filesystem::path& file) {
         // This is a sound SQLite database, just without the table the store uses, so the case
         // covers a wrong schema and not broken bytes.
         RunSql(file, "CREATE TABLE scores(name TEXT, points INTEGER); "
                      "INSERT INTO scores VALUES('someone', 10)");
     }},
    {"broken_pages",
     [](const std::filesystem::path& file) {
         {
             PreferenceStore store(file);
             for (int i = 0; i < 500; ++i) {
                 store.SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             ASSERT_TRUE(store.Save());
         }
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 4u * 4096u);
         // Bytes 4096 to 12287 are overwritten. The header page stays valid, so the file still
         // passes for a database until its other pages are read.
         for (std::size_t i = 4096; i < 3 * 4096; ++i) {  // the pages after the header page
             bytes[i] = static_cast<char>(0xA5);
         }
         WriteBytes(file, bytes);
     }},
};

class DamagedPreferenceFile : public testing::TestWithParam<Damage> {};

TEST_P(DamagedPreferenceFile, IsMovedAsideWithOneWarningAndTheStoreStartsEmpty)
{
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    GetParam().make(file);
    // An ASSERT inside `make` returns only from the lambda; without this check the test would go
    // on with a file that was never prepared.
    if (HasFatalFailure()) {
        return;
    }
    const std::string original = ReadBytes(file);

    Log::ClearCaptured();
    {
        PreferenceStore store(file);
        EXPECT_EQ(Log::CountCaptured(LogLevel::Warning), 1);
        EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 0);
        // key0 was stored only in the broken_pages case, where it must not come back; in the other
        // cases the key never existed.
        EXPECT_FALSE(store.HasKey("key0"));
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("CurrentLevel", 2);
        EXPECT_TRUE(store.Save());
    }

    // The rest of the name after the prefix is not fixed, so the folder is searched, and exactly
    // one match is expected.
    std::vector<std::filesystem::path> movedFiles;
    for (const auto& item : std::filesystem::directory_iterator(folder.Path())) {
        if (item.path().filename().string().starts_with("prefs.db.damaged-")) {
            movedFiles.push_back(item.path());
        }
    }
    ASSERT_EQ(movedFiles.size(), 1u);
    EXPECT_EQ(ReadBytes(movedFiles[0]), original) << "the damaged file is kept as it was";
    // This covers every level and also the save and the closing of the store, so the warning is
    // the only line logged.
    ASSERT_EQ(Log::Captured().size(), 1u);
    const std::string& warning = Log::Captured()[0].text;
    EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;
    EXPECT_NE(warning.find(movedFiles[0].string()), std::string::npos) << warning;

    Log::ClearCaptured();
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("CurrentLevel"), 2);
    EXPECT_EQ(Log::Captured().size(), 0u) << "the new file is healthy";
}

// GoogleTest allows only letters, digits and underscores in these names, hence spellings such as
// other_schema.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedPreferenceFile, testing::ValuesIn(Damages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceStore, UncreatableFileKeepsWorkingInMemoryAndSaveReportsFailure)
{
    ScratchFolder folder;
    // A regular file in the folder's place stops the path from being created for every user, the
    // super-user included, which file modes would not do.
    WriteBytes(folder / "blocker", "a file where a folder should be");
    const auto file = folder / "blocker" / "prefs.db";

    Log::ClearCaptured();
    PreferenceStore store(file);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 1);
    EXPECT_TRUE(Log::ContainsCaptured(LogLevel::Error, (folder / "blocker").string()));
    EXPECT_FALSE(store.IsPersistent());

    store.SetInt("CurrentLevel", 3);
    EXPECT_EQ(store.GetInt("CurrentLevel"), 3);
    // Clearing here separates the error of the failed save from the one logged on opening.
    Log::ClearCaptured();
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 1);
    EXPECT_TRUE(store.HasUnsavedChanges()) << "a failed save keeps the changes pending";
    EXPECT_EQ(store.GetInt("CurrentLevel"), 3);
}

TEST(PreferenceStore, InMemoryStoreSavesWithoutAFile)
{
    Log::ClearCaptured();
    // With an empty path there is no file to fail on: Save returns true and nothing is logged, and
    // only IsPersistent shows that the values will not outlast the store.
    PreferenceStore store{std::filesystem::path()};
    store.SetString("k", "v");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(Log::Captured().size(), 0u);
}

}  // namespace
