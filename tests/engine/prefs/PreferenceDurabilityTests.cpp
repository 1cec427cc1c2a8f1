// What other processes and connections see of PreferenceStore saves: a save survives the
// process being killed right after it, and a reader never sees part of one.

#include "PrefsTestSupport.h"

#include "engine/prefs/PreferenceStore.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>
#include <vector>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

using engine::PreferenceStore;
using prefs_test::ScratchFolder;

namespace {

constexpr const char* KillHelperFileVariable = "FLINGKEEP_PREFS_KILL_HELPER_FILE";
// Must match the suite and name of the test below exactly, or the child runs no test and never
// reports. The DISABLED_ prefix keeps that test out of ordinary runs.
constexpr const char* KillHelperTest = "PreferenceKillHelper.DISABLED_SaveThenWaitToBeKilled";

// Runs only inside the child process that the kill test starts (this same program, with
// the file named in the environment): saves, changes more without saving, reports
// "saved" on standard output and waits to be killed.
TEST(PreferenceKillHelper, DISABLED_SaveThenWaitToBeKilled)
{
    const char* file = std::getenv(KillHelperFileVariable);
    // Someone may run the disabled tests by hand; without the variable there is no file to work on
    // and the test passes at once.
    if (file == nullptr) {
        return;
    }
    PreferenceStore store{std::filesystem::path(file)};
    store.SetInt("CurrentLevel", 1);
    ASSERT_TRUE(store.Save());
    // The second save changes a stored value, adds two keys and deletes one the parent wrote, so
    // the parent can check that updates, inserts and deletions all last.
    store.SetInt("CurrentLevel", 12);
    store.SetFloat("volume", 0.75f);
    store.SetString("Undefined", "_coinsCount!250;");
    store.DeleteKey("before");
    ASSERT_TRUE(store.Save());
    store.SetInt("unsaved", 1);
    store.SetInt("CurrentLevel", 99);
    // std::endl flushes. Standard output is a pipe here, and a line left in the buffer would keep
    // the parent waiting until its timeout.
    std::cout << "saved" << std::endl;
    // The store has to stay alive until the kill, since its destructor would save the pending 99.
    // The 120 seconds outlast the parent's wait of 60 and still end a child that nobody kills.
    std::this_thread::sleep_for(std::chrono::seconds(120));
}

// Reads `fd` until a line equal to `wanted` arrives; false on end of file or timeout.
bool WaitForLine(int fd, const std::string& wanted, std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string buffer;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd readable{fd, POLLIN, 0};
        // Waiting in steps of 100 ms lets the loop check the deadline even when nothing arrives.
        if (::poll(&readable, 1, 100) <= 0) {
            continue;
        }
        char chunk[512];
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count <= 0) {
            return false;
        }
        buffer.append(chunk, static_cast<std::size_t>(count));
        // A read can end inside a line or bring several. With "sa" and then "ved\n" the first part
        // stays in the buffer until the line is complete; other lines, such as GoogleTest's own
        // output, are dropped.
        for (std::size_t end; (end = buffer.find('\n')) != std::string::npos;) {
            if (buffer.substr(0, end) == wanted) {
                return true;
            }
            buffer.erase(0, end + 1);
        }
    }
    return false;
}

TEST(PreferenceStoreDurability, SavedChangesSurviveSigkillAndUnsavedOnesDoNot)
{
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    {
        PreferenceStore store(file);
        store.SetString("before", "removed by the child");
        ASSERT_TRUE(store.Save());
    }

    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy to standard output comes before the closing of both pipe ends, because the child's
    // file actions run in the order they were added.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);

    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = std::string("--gtest_filter=") + KillHelperTest;
    std::string alsoDisabled = "--gtest_also_run_disabled_tests";
    std::vector<char*> arguments = {self.data(), filter.data(), alsoDisabled.data(), nullptr};
    std::vector<std::string> environment;
    // The variable is added to a copy, so the environment of this process stays as it is for other
    // tests.
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    environment.push_back(std::string(KillHelperFileVariable) + "=" + file.string());
    // Pointers are collected only after the last string is in place, as a growing vector moves its
    // strings and would leave earlier pointers dangling.
    std::vector<char*> environmentPointers;
    for (std::string& variable : environment) {
        environmentPointers.push_back(variable.data());
    }
    environmentPointers.push_back(nullptr);

    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, self.c_str(), &actions, nullptr, arguments.data(), environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    ASSERT_EQ(spawned, 0);

    // A child that dies early ends this wait at once through end of file, which is possible only
    // because the parent has closed its own write end.
    const bool saved = WaitForLine(output[0], "saved", std::chrono::seconds(60));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(output[0]);
    // Checked after the kill and the wait, so a failure leaves no child process behind.
    ASSERT_TRUE(saved) << "the helper never reported its save";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("CurrentLevel"), 12);
    EXPECT_EQ(store.GetFloat("volume"), 0.75f);
    EXPECT_EQ(store.GetString("Undefined"), "_coinsCount!250;");
    EXPECT_FALSE(store.HasKey("before"));
    EXPECT_FALSE(store.HasKey("unsaved"));
}

TEST(PreferenceStoreDurability, ReaderSeesEachSaveWholeOrNotAtAll)
{
    constexpr int KeyCount = 300;
    constexpr int Rounds = 30;
    ScratchFolder folder;
    const auto file = folder / "prefs.db";
    PreferenceStore store(file);

    std::atomic<bool> writing{true};
    std::atomic<int> reads{0};
    // Not synchronised: the reader alone touches it until join().
    std::vector<std::string> torn;
    std::thread reader([&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* query = nullptr;
        // One statement reads one state of the table. Each filling round gives all keys the same
        // number, so a whole save has equal minimum and maximum. On an empty table both are NULL,
        // which reads as 0, so they match as well.
        sqlite3_prepare_v2(db, "SELECT count(*), min(value), max(value) FROM preferences", -1, &query, nullptr);
        do {
            if (sqlite3_step(query) == SQLITE_ROW) {
                const int count = sqlite3_column_int(query, 0);
                const int low = sqlite3_column_int(query, 1);
                const int high = sqlite3_column_int(query, 2);
                // 300 rows with 7..7 is a whole save; 300 rows with 6..7, or 120 rows, would be
                // part of one.
                if ((count != 0 && count != KeyCount) || low != high) {
                    torn.push_back(std::to_string(count) + " rows, values " + std::to_string(low) + ".." +
                                   std::to_string(high));
                }
                ++reads;
            }
            // The reset ends the read, so the next step can see a newer save.
            sqlite3_reset(query);
        } while (writing);
        sqlite3_finalize(query);
        sqlite3_close(db);
    });
    // Writing starts only after the reader's first successful read, so the two are sure to
    // overlap.
    while (reads == 0) {
        std::this_thread::yield();
    }

    bool allSaved = true;
    for (int round = 1; round <= Rounds; ++round) {
        // Every fifth round empties the table, so going to 0 rows and back to 300 is covered too.
        if (round % 5 == 0) {
            store.DeleteAll();
        } else {
            for (int key = 0; key < KeyCount; ++key) {
                store.SetInt("key" + std::to_string(key), round);
            }
        }
        // Save stands first so that an earlier failure does not skip it through short-circuiting.
        allSaved = store.Save() && allSaved;
    }
    // Taken before the stop flag is set. One read came before the writing, so more than 1 means
    // that some took place during it.
    const int readsBeforeStop = reads;
    writing = false;
    reader.join();

    EXPECT_TRUE(allSaved);
    EXPECT_GT(readsBeforeStop, 1);
    // The message is evaluated only on failure, so front() is not called on an empty vector.
    EXPECT_TRUE(torn.empty()) << torn.size() << " torn reads, first: " << torn.front();
}

}  // namespace
