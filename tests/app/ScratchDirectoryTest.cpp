// Scratch directories of the whole-program tests belong to one process: two test runs in
// one build tree (two suites at once) run the same tests, with the same names, at the
// same time.

#include "RunSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace apptest;

TEST(ScratchDirectory, AnotherRunOfTheSameTestLeavesThisOneAloneAndEndedRunsAreCleared)
{
    const auto mine = ScratchDirectory("shared-by-two-runs");
    WriteFile(mine / "data" / "publisher.jsonl", "{\"event\":\"initialized\"}\n");

    // The other run: a process of its own asking for the same name.
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        const auto theirs = ScratchDirectory("shared-by-two-runs");
        WriteFile(theirs / "data" / "publisher.jsonl", "");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(ReadFile(mine / "data" / "publisher.jsonl"), "{\"event\":\"initialized\"}\n")
        << "the other run emptied or overwrote this run's files";

    // The other run has ended: its directory goes with the next request for the name.
    const auto theirs = mine.parent_path() / ("shared-by-two-runs-" + std::to_string(other));
    ASSERT_NE(theirs, mine);
    ASSERT_TRUE(std::filesystem::exists(theirs));
    const auto again = ScratchDirectory("shared-by-two-runs");
    EXPECT_EQ(again, mine);
    EXPECT_TRUE(std::filesystem::is_empty(again)) << "a directory asked for again starts empty";
    EXPECT_FALSE(std::filesystem::exists(theirs));
}
