// PreferenceStore over files it can read but not (yet) write, or only partly read: what is
// stored is played from, and the run's saves never overwrite progress it did not see.

#include "PrefsTestSupport.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

using engine::Log;
using engine::LogLevel;
using engine::PreferenceStore;
using prefs_test::ReadBytes;
using prefs_test::ScratchFolder;
using prefs_test::WriteBytes;

namespace {

// The store is closed when this returns, so tests can read, lock or alter the file without a
// connection of their own in the way. A failed ASSERT here ends only this helper, not the test
// that called it.
void StoreLevel(const std::filesystem::path& file, int level)
{
    PreferenceStore store(file);
    store.SetInt("CurrentLevel", level);
    ASSERT_TRUE(store.Save());
}

// Counts the captured warnings that contain `text`, starting from the last Log::ClearCaptured(),
// so tests clear the log just before the step they measure. Errors with the same words do not
// count.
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
    // An ordinary user is already bound by permissions, so `body` runs in this process and its
    // failures are recorded directly.
    if (geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t Nobody = 65534;
    // Only what exists now changes owner. The body later calls chmod, which is allowed to the
    // owner of a file or folder, so both have to belong to the new user.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        ASSERT_EQ(chown(entry.path().c_str(), Nobody, Nobody), 0) << entry.path();
    }
    ASSERT_EQ(chown(folder.c_str(), Nobody, Nobody), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group has to change first: once setuid has given up the super-user's rights, setgid
        // to another group would be refused. Exit code 3 tells this failure from a failed check,
        // which exits with 1.
        if (setgid(Nobody) != 0 || setuid(Nobody) != 0) _exit(3);
        body();
        // _exit runs no destructors, so the child's copy of the caller's ScratchFolder does not
        // delete the folder the parent still uses. Failures recorded in the child are lost with
        // it, and only the exit code carries them back.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    // The message prints the raw wait status, not the exit code: on Linux a child that exits with
    // 1 shows as 256, one that exits with 3 as 768.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the checks as another user failed (status " << status << ")";
}

TEST(PreferenceAccess, AReadOnlyFileIsPlayedFromAndSavedToOnceItCanBeWritten)
{
    struct Case {
        const char* name;
        bool folderReadOnly;
    };
    // Each case gets a fresh folder. The second one also forbids creating files beside the
    // database, where SQLite puts its log or journal.
    for (const Case& c : {Case{"read-only file", false}, Case{"read-only file in a read-only folder", true}}) {
        ScratchFolder folder;
        const auto file = folder / "prefs.db";
        StoreLevel(file, 5);
        const std::string before = ReadBytes(file);
        AsUserBoundByPermissions(folder.Path(), [&] {
            ASSERT_EQ(chmod(file.c_str(), 0444), 0);
            if (c.folderReadOnly) ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
            Log::ClearCaptured();
            {
                PreferenceStore store(file);
                EXPECT_EQ(store.GetInt("CurrentLevel"), 5) << c.name;
                EXPECT_EQ(Warnings("cannot be written"), 1) << c.name;
                store.SetInt("CurrentLevel", 6);
                EXPECT_FALSE(store.Save()) << c.name;
                EXPECT_FALSE(store.Save()) << c.name;
                // Two saves have failed since the log was cleared, yet one error is expected:
                // repeated failures of the same kind must not fill the log.
                EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 1) << c.name << ": said once";
                EXPECT_EQ(ReadBytes(file), before) << c.name;

                // Write permission on the folder is needed too, since SQLite creates its side
                // files there. Without it a body run in this process would also leave a folder
                // that ScratchFolder cannot empty.
                ASSERT_EQ(chmod(folder.Path().c_str(), 0755), 0);
                ASSERT_EQ(chmod(file.c_str(), 0644), 0);
                // Nothing is set again before this save: the 6 from before the two failures must
                // still be pending in the store.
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
    // user_version is a number in the database's header that SQLite itself gives no meaning.
    // Setting it leaves the entries as they were, so the level can still be read.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const std::string before = ReadBytes(file);

    Log::ClearCaptured();
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("CurrentLevel"), 5);
        // The text stops right after the 7, so it matches whatever the warning goes on to say.
        EXPECT_EQ(Warnings("written by a newer version of the game (schema version 7"), 1);
        store.SetInt("CurrentLevel", 6);
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
    }
    // Counted after the store's scope has ended, so an error logged while it closes with an
    // unsaved 6 would be noticed as well.
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 1) << "said once";
    EXPECT_EQ(ReadBytes(file), before);
    // A newer file must not be mistaken for a broken one, which would show as a file set aside
    // under a ".damaged-" name.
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
        // The values alone take 4000 × 100 = 400,000 bytes and the keys 38,890 more, which carries
        // the file past the 409,600 bytes asserted below.
        for (int i = 0; i < 4000; ++i) store.SetString("filler" + std::to_string(i), std::string(100, 'v'));
        ASSERT_TRUE(store.Save());
    }
    {
        // Fold the log into the file, then break pages in the middle of the table.
        PreferenceStore checkpoint(file);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Pages still in the log take precedence over those in the main file, so SQLite could read
    // good copies and never meet the damage. TRUNCATE moves them all into the file and empties the
    // log.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 100u * 4096u);
    // Overwrites bytes 163,840 to 180,223, four whole pages when a page has 4096 bytes. The header
    // at the start stays intact, and the size check above keeps the index within the string.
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
    PreferenceStore reopened(file);
    // The test never called Save() on the damaged store, so the level can only be here if the
    // store wrote the salvaged entries by itself.
    EXPECT_EQ(reopened.GetInt("CurrentLevel"), 5) << "the salvaged entries are in the new file";
}

TEST(PreferenceAccess, AFileLockedByAnotherProgramIsRetriedAndKeepsWhatItHolds)
{
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    StoreLevel(file, 5);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // In exclusive locking mode SQLite keeps its file lock after a transaction ends. The COMMIT
    // therefore leaves no open transaction, but the file stays locked until `holder` is closed.
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr),
        SQLITE_OK);

    Log::ClearCaptured();
    PreferenceStore store(file);
    EXPECT_EQ(Warnings("cannot read"), 1);
    EXPECT_FALSE(store.HasKey("CurrentLevel"));
    // The file holds 5 under this key and nothing under "Coins", so only the level is a clash. The
    // warning expected later names "CurrentLevel" alone.
    store.SetInt("CurrentLevel", 1);
    store.SetInt("Coins", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error), 1) << "said once";

    sqlite3_close(holder);
    // The run could read nothing and played from the defaults: what it saves is its
    // progress, and the file as it was is kept beside it.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(Warnings("could not be read when this run began; saving this run's values of \"CurrentLevel\""), 1);
    // A second save after the file was replaced is an ordinary one: exactly one ".replaced-" copy
    // may exist at the end.
    store.SetInt("CurrentLevel", 2);
    EXPECT_TRUE(store.Save());

    PreferenceStore reopened(folder / "prefs.db");
    EXPECT_EQ(reopened.GetInt("CurrentLevel"), 2) << "the run's progress is saved once the store can be written";
    EXPECT_EQ(reopened.GetInt("Coins"), 3);
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        // rfind with start position 0 can match only at the beginning of the name, so this is a
        // starts-with test.
        if (entry.path().filename().string().rfind("prefs.db.replaced-", 0) == 0) kept.push_back(entry.path());
    }
    // Has to stop the test on failure, because kept[0] is read next.
    ASSERT_EQ(kept.size(), 1u);
    PreferenceStore before(kept[0]);
    EXPECT_EQ(before.GetInt("CurrentLevel"), 5) << "what the run replaced is kept";
}

// Lowers the largest file this process may write for one scope (as a full disk refuses
// bytes); writes past it fail with EFBIG instead of a signal.
class FileSizeLimit {
public:
    // Only the soft limit is lowered. The hard limit stays, so a process without special rights
    // can raise the soft one again in the destructor. The signal is ignored before the limit
    // drops, since SIGXFSZ ends the process by default.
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
        // The reverse of the constructor's order: the limit goes back first, so no write can meet
        // the low limit with the signal's old handling in force.
        setrlimit(RLIMIT_FSIZE, &_saved);
        std::signal(SIGXFSZ, _signal);
    }

private:
    rlimit _saved{};
    void (*_signal)(int) = nullptr;
};

TEST(PreferenceAccess, AStoreIsReadOnAFullDiskAndSavedToOnceTheDiskHasRoom)
{
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    {
        PreferenceStore store(file);
        store.SetInt("CurrentLevel", 6);
        store.SetString("Coins", "37");
        ASSERT_TRUE(store.Save());
    }
    Log::ClearCaptured();
    {
        // A limit of 0 refuses every byte written to a regular file, by the whole process. The
        // optional lets reset() lift the limit while the store is still open.
        std::optional<FileSizeLimit> full(std::in_place, 0);
        PreferenceStore store(file);
        EXPECT_EQ(store.GetInt("CurrentLevel"), 6) << "what the file holds is played from";
        EXPECT_EQ(store.GetString("Coins"), "37");
        store.SetInt("CurrentLevel", 7);
        EXPECT_FALSE(store.Save());
        full.reset();
        EXPECT_TRUE(store.Save()) << "saved once the disk has room";
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("CurrentLevel"), 7);
    EXPECT_EQ(reopened.GetString("Coins"), "37");
}

TEST(PreferenceAccess, SavesInALogLeftInAReadOnlyFolderAreRead)
{
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    StoreLevel(file, 5);
    // A copy of the game ends without closing the store: its last save stays in the log.
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        Log::SetConsoleOutput(false);
        // The store is never deleted and _exit runs no destructors, so its connection is not
        // closed. Closing the last connection would normally fold the log into the file and remove
        // it, leaving nothing to test.
        auto* store = new PreferenceStore(file);
        store->SetInt("CurrentLevel", 8);
        _exit(store->Save() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Makes sure the situation is the intended one: with an empty log, level 8 would have to come
    // from the main file.
    ASSERT_GT(std::filesystem::file_size(folder / "prefs.db-wal"), 0u);
    // The -shm file is SQLite's shared index of the log, normally rebuilt when missing. The folder
    // is made read-only next, so it cannot be created again and the log has to be read without it.
    std::filesystem::remove(folder / "prefs.db-shm");
    AsUserBoundByPermissions(folder.Path(), [&] {
        ASSERT_EQ(chmod(folder.Path().c_str(), 0555), 0);
        Log::ClearCaptured();
        {
            PreferenceStore store(file);
            EXPECT_EQ(store.GetInt("CurrentLevel"), 8) << "the save in the log is read";
            EXPECT_EQ(Warnings("cannot be written"), 1);
        }
        EXPECT_FALSE(std::filesystem::exists(folder / "prefs.db-shm"));
        chmod(folder.Path().c_str(), 0755);
    });
}

TEST(PreferenceAccess, ASaveNeverWaitsForALockAndIsTriedAgainLater)
{
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    StoreLevel(file, 1);
    // Opened before the lock is taken, so loading succeeds and only the save meets the lock.
    PreferenceStore store(file);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The other program lets go after a moment shorter than a wait would last.
    std::thread release([holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    });
    store.SetInt("CurrentLevel", 2);
    // The lock is held for about 150 ms. A save that waited for it would succeed and return true,
    // so false shows that it did not wait.
    EXPECT_FALSE(store.Save()) << "the save failed at once instead of waiting for the lock";
    // The thread uses `holder`, so it must have finished before the connection is closed.
    release.join();
    sqlite3_close(holder);
    EXPECT_TRUE(store.HasUnsavedChanges());
    store.RetryFailedSave();
    // The lock is already gone here, so the changes are still unsaved only because the retry came
    // too early.
    EXPECT_TRUE(store.HasUnsavedChanges()) << "tried again only a second later";
    // 1100 ms leaves 100 ms to spare over the one-second pause between tries.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    store.RetryFailedSave();
    EXPECT_FALSE(store.HasUnsavedChanges());
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("CurrentLevel"), 2);
}

TEST(PreferenceAccess, ASecondCopyReadsTheStoreIsToldItIsBusyAndSavesOnceTheFirstHasEnded)
{
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    StoreLevel(file, 5);
    // Two pipes fix the order of events: over `ready` the child reports that its store is open,
    // over `release` the parent lets it save and end. Index 0 is the reading end, 1 the writing
    // end.
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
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
        // The inner scope has closed the store by now. _exit alone would skip its destructor.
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
    // Waiting for the child to end guarantees that its save is done and its hold on the store is
    // gone before the second copy tries again.
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(second.Save());

    PreferenceStore reopened(file);
    // The second copy read 5 at its start and changed only "Name". Its save must write just that
    // entry, or the old 5 would replace the 6.
    EXPECT_EQ(reopened.GetInt("CurrentLevel"), 6) << "the first copy's save stands";
    EXPECT_EQ(reopened.GetString("Name"), "second");
}

TEST(PreferenceAccess, AnEntryUnderADamagedKeyIsWarnedAboutAndTheOthersLoad)
{
    // A flipped bit inside a key passes the file's check: the entry is named, not lost in silence.
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    StoreLevel(file, 4);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // CAST keeps the bytes but makes the first key text. Its C3 byte opens a two-byte UTF-8
    // sequence that the next byte does not continue, so the key is not valid text. The second key
    // stays a blob.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO preferences VALUES (CAST(X'436F696EC34D616E61676572' AS TEXT), 0, '37');"
                           "INSERT INTO preferences VALUES (X'436F696E73', 1, 5);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Log::ClearCaptured();
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("CurrentLevel"), 4);
    EXPECT_EQ(Warnings("ignoring the entry under the damaged key \"Coin\\xC3Manager\""), 1);
    // Both entries count here, the one matched above included: 1 + 1 = 2.
    EXPECT_EQ(Warnings("damaged key"), 2) << "a key stored as a blob is damaged too";
}

}  // namespace
