// PreferenceStore over files it can read but not (yet) write, or only partly read: what is
// stored is played from, and the run's saves never overwrite progress it did not see.

#include "PrefsTestSupport.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using engine::Log;
using engine::LogLevel;
using engine::PreferenceStore;
using prefs_test::ReadBytes;
using prefs_test::ScratchFolder;
using prefs_test::WriteBytes;

namespace {

// The store is destroyed on return, so its own connection is closed before a test changes the
// file's mode, bytes or locks. A failing ASSERT_TRUE leaves only this helper; the calling test
// goes on.
void StoreLevel(const std::filesystem::path& file, int level)
{
    PreferenceStore store(file);
    store.SetInt("CurrentLevel", level);
    ASSERT_TRUE(store.Save());
}

// Counts matching lines, not occurrences: the comparison gives a bool that adds 0 or 1. It looks
// at what has been captured since the last ClearCaptured, so a test clears the log just before the
// step it measures.
int Warnings(std::string_view text)
{
    int count = 0;
    for (const auto& line : Log::Captured()) {
        count += line.level == LogLevel::Warning && line.text.find(text) != std::string::npos;
    }
    return count;
}

// Runs `body` as a user that file permissions apply to: the super-user writes read-only
// files, so it hands `folder` to "nobody" and runs `body` in a child process as that user.
void AsUserBoundByPermissions(const std::filesystem::path& folder, const std::function<void()>& body)
{
    // An ordinary user is already bound by file modes, so the checks can run in this process.
    if (geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t Nobody = 65534;
    // Ownership has to change while the process is still the super-user. The body calls chmod,
    // which an ordinary user may do only on what it owns, so the child needs both the files and
    // the folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        ASSERT_EQ(chown(entry.path().c_str(), Nobody, Nobody), 0) << entry.path();
    }
    ASSERT_EQ(chown(folder.c_str(), Nobody, Nobody), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: after setuid the process no longer has the right to change it.
        // Exit code 3 tells a failed switch of user apart from failed checks, which give 1.
        if (setgid(Nobody) != 0 || setuid(Nobody) != 0) _exit(3);
        body();
        // Failures recorded in the child stay in its copy of the memory, so the exit code carries
        // them to the parent. _exit also keeps the child from returning into the test runner and
        // running the remaining tests a second time.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so WIFEXITED is tested first and a crash counts
    // as a failure too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the checks as another user failed (status " << status << ")";
}

TEST(PreferenceAccess, AReadOnlyFileIsPlayedFromAndSavedToOnceItCanBeWritten)
{
    // The folder is a separate obstacle because SQLite creates its journal or log files beside the
    // database.
    struct Case {
        const char* name;
        bool folderReadOnly;
    };
    for (const Case& c : {Case{"read-only file", false}, Case{"read-only file in a read-only folder", true}}) {
        ScratchFolder folder;
        const auto file = folder / "prefs.db";
        StoreLevel(file, 5);
        const std::string before = ReadBytes(file);
        AsUserBoundByPermissions(folder.Path(), [&] {
            ASSERT_EQ(chmod(file.c_str(), 0444), 0);
            // Mode 0555 still lets the folder be listed and entered, so the file can be opened,
            // but nothing can be created next to it.
            if (c.folderReadOnly) ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
            Log::ClearCaptured();
            {
                PreferenceStore store(file);
                EXPECT_EQ(store.GetInt("CurrentLevel"), 5) << c.name;
                EXPECT_EQ(Warnings("cannot be written"), 1) << c.name;
                store.SetInt("CurrentLevel", 6);
                EXPECT_FALSE(store.Save()) << c.name;
                // The second attempt must fail like the first and return false; only its error
                // message is left out.
                EXPECT_FALSE(store.Save()) << c.name;
                EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 1) << c.name << ": said once";
                EXPECT_EQ(ReadBytes(file), before) << c.name;

                // The modes are restored while the same store is open. The level 6 set before the
                // two failed saves must still be pending, and Save has to gain write access
                // without the store being built again.
                ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
                ASSERT_EQ(chmod(file.c_str(), 0644), 0);
                EXPECT_TRUE(store.Save()) << c.name << ": saved at the next try";
            }
            PreferenceStore reopened(file);
            EXPECT_EQ(reopened.GetInt("CurrentLevel"), 6) << c.name;
        });
    }
}

TEST(PreferenceAccess, AFileOfANewerVersionIsReadAndLeftUntouched)
{
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    StoreLevel(file, 5);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // SQLite keeps user_version in the file header for the application's use and does not act on
    // it. The table is unchanged, which is why level 5 can still be read.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const std::string before = ReadBytes(file);

    Log::ClearCaptured();
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("CurrentLevel"), 5);
        EXPECT_EQ(Warnings("written by a newer version of the game (schema version 7"), 1);
        store.SetInt("CurrentLevel", 6);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
    }
    // Counted once the store is gone, so the save made on destruction must not log a second error
    // either.
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 1) << "said once";
    EXPECT_EQ(ReadBytes(file), before);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().string().find(".damaged-"), std::string::npos) << entry.path();
    }
}

TEST(PreferenceAccess, ADamagedFileGivesUpEveryEntryThatStillReads)
{
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    {
        PreferenceStore store(file);
        store.SetInt("CurrentLevel", 5);
        // The values alone come to 400,000 bytes, about 98 pages of 4096; with the keys the file
        // passes the 100 pages asserted below.
        for (int i = 0; i < 4000; ++i) store.SetString("filler" + std::to_string(i), std::string(100, 'v'));
        ASSERT_TRUE(store.Save());
    }
    {
        // Fold the log into the file, then break pages in the middle of the table.
        PreferenceStore checkpoint(file);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // TRUNCATE copies the logged pages into the main file and empties the log. Pages left in the
    // log would be read in place of the bytes broken below.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 100u * 4096u);
    // Overwrites bytes 163840 to 180223, four pages' worth, far from both the header and the end
    // of the file.
    for (std::size_t i = 40 * 4096; i < 44 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteBytes(file, bytes);

    Log::ClearCaptured();
    {
        PreferenceStore store(file);
        EXPECT_EQ(Warnings("is damaged"), 1);
        EXPECT_EQ(store.GetInt("CurrentLevel"), 5) << "the level survives a bad page elsewhere";
        EXPECT_EQ(store.GetString("filler3999"), std::string(100, 'v')) << "rows past the bad pages too";
        EXPECT_TRUE(store.IsPersistent());
    }
    // The run set nothing itself, so the level found here can only come from the salvage.
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("CurrentLevel"), 5) << "the salvaged entries are in the new file";
}

TEST(PreferenceAccess, AFileLockedByAnotherProgramIsRetriedAndKeepsWhatItHolds)
{
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    StoreLevel(file, 5);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // The locking mode alone takes no lock. The empty exclusive transaction takes it, and the mode
    // then keeps it after COMMIT until the connection closes.
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr),
        SQLITE_OK);

    Log::ClearCaptured();
    PreferenceStore store(file);
    EXPECT_EQ(Warnings("cannot read"), 1);
    // The file holds level 5, but the store could not read it and starts without the key. The
    // values set next are therefore chosen without knowing what is stored.
    EXPECT_FALSE(store.HasKey("CurrentLevel"));
    store.SetInt("CurrentLevel", 1);
    store.SetInt("Coins", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 1) << "said once";

    sqlite3_close(holder);
    // This save is the first to see the file's contents. CurrentLevel is 5 there and 1 in the run,
    // so 5 stays and a warning names the key; Coins is not in the file, so 3 is written.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Warnings("\"CurrentLevel\" changed"), 1);
    // The protection lasts for the whole run: a later change of the same key also leaves 5 in the
    // file, although Save reports success.
    store.SetInt("CurrentLevel", 2);
    EXPECT_TRUE(store.Save());

    PreferenceStore reopened(folder / "prefs.db");
    EXPECT_EQ(reopened.GetInt("CurrentLevel"), 5) << "progress the run never saw is not overwritten";
    EXPECT_EQ(reopened.GetInt("Coins"), 3);
}

TEST(PreferenceAccess, ASecondCopyReadsTheStoreIsToldItIsBusyAndSavesOnceTheFirstHasEnded)
{
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    StoreLevel(file, 5);
    // Two pipes fix the order of events: the child reports on `ready` that its store is open, then
    // waits on `release` until the parent has made its checks.
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    // The fork comes before either process opens its store, since an SQLite connection must not be
    // carried across a fork.
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        {
            Log::SetConsoleOutput(false);
            PreferenceStore store(file);
            char byte = 1;
            (void)!write(ready[1], &byte, 1);
            (void)!read(release[0], &byte, 1);
            store.SetInt("CurrentLevel", 6);
            store.Save();
        }
        // _exit runs no destructors, so the store sits in a block of its own and is already closed
        // here.
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);

    Log::ClearCaptured();
    PreferenceStore second(file);
    EXPECT_EQ(Warnings("is busy: another copy of the game is using it"), 1);
    EXPECT_EQ(second.GetInt("CurrentLevel"), 5);
    second.SetString("Name", "second");
    EXPECT_FALSE(second.Save());

    ASSERT_EQ(write(release[1], &byte, 1), 1);
    int status = 0;
    // Waiting for the child to end makes sure its store has let go of the file before the second
    // copy tries again.
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The second copy read level 5 before the first one stored 6. Its save must write only the
    // changed Name; writing back all it holds would return the level to 5.
    EXPECT_TRUE(second.Save());

    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("CurrentLevel"), 6) << "the first copy's save stands";
    EXPECT_EQ(reopened.GetString("Name"), "second");
}

}  // namespace
