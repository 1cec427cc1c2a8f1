// The install rules lay the game out as Debian games are (games/flingkeep beside
// share/games/flingkeep, a desktop entry, an icon, a manual page); the program finds its
// content from its own location from any working directory, and --content and
// FLINGKEEP_CONTENT override that.

#include "RunSupport.h"
#include "app/ContentLocation.h"

#include <gtest/gtest.h>

using namespace apptest;

namespace {
// An installed tree under `prefix`: the program (a hard link to the built one) and a copy
// of the content.
void InstallInto(const std::filesystem::path& prefix)
{
    std::filesystem::create_directories(prefix / "games");
    std::error_code ec;
    std::filesystem::create_hard_link(FLINGKEEP_EXECUTABLE, prefix / "games" / "flingkeep", ec);
    if (ec) std::filesystem::copy_file(FLINGKEEP_EXECUTABLE, prefix / "games" / "flingkeep");
    std::filesystem::create_directories(prefix / "share" / "games");
    std::filesystem::copy(FLINGKEEP_CONTENT_DIR, prefix / "share" / "games" / "flingkeep",
                          std::filesystem::copy_options::recursive);
}
}  // namespace

TEST(InstallLayout, InstalledProgramRunsFromAnotherDirectoryAndObeysTheOverrides)
{
    const auto dir = ScratchDirectory("install-layout");
    const auto prefix = dir / "usr";
    InstallInto(prefix);
    std::filesystem::create_directories(dir / "elsewhere");
    const std::string program = "cd '" + (dir / "elsewhere").string() + "' && ";
    const std::string run = "'" + (prefix / "games" / "flingkeep").string() + "' --headless --frames 30 --data-dir '" +
                            (dir / "data").string() + "'";

    const RunResult installed = RunCommand(program + "env -u FLINGKEEP_CONTENT " + run);
    EXPECT_EQ(installed.status, 0) << installed.output;

    std::filesystem::rename(prefix / "share" / "games" / "flingkeep", dir / "moved");
    const RunResult missing = RunCommand(program + "env -u FLINGKEEP_CONTENT " + run);
    EXPECT_EQ(missing.status, 2) << missing.output;
    EXPECT_NE(missing.output.find((prefix / "share" / "games" / "flingkeep").string()), std::string::npos)
        << missing.output;
    EXPECT_NE(missing.output.find("--content"), std::string::npos) << missing.output;

    const RunResult fromEnvironment =
        RunCommand(program + "FLINGKEEP_CONTENT='" + (dir / "moved").string() + "' " + run);
    EXPECT_EQ(fromEnvironment.status, 0) << fromEnvironment.output;
    const RunResult fromOption =
        RunCommand(program + "env -u FLINGKEEP_CONTENT " + run + " --content '" + (dir / "moved").string() + "'");
    EXPECT_EQ(fromOption.status, 0) << fromOption.output;
}

// The build's own install rules, into a scratch prefix: the layout of a Debian game, and
// the installed program plays from another directory on the content installed beside it.
TEST(InstallLayout, InstallRulesLayOutADebianGameThatRuns)
{
    const auto dir = ScratchDirectory("cmake-install");
    const auto prefix = dir / "usr";
    const RunResult install = RunCommand(std::string("'") + FLINGKEEP_CMAKE_COMMAND + "' --install '" +
                                         FLINGKEEP_BINARY_DIR + "' --prefix '" + prefix.string() + "'");
    ASSERT_EQ(install.status, 0) << install.output;
    for (const char* file :
         {"games/flingkeep", "share/games/flingkeep/build.json", "share/applications/flingkeep.desktop",
          "share/icons/hicolor/128x128/apps/flingkeep.png", "share/man/man6/flingkeep.6.gz"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix / file)) << file;
    }
    // The desktop entry starts the installed program by its full path (a prefix's games
    // directory, such as ~/.local/games, is seldom on PATH) and shows the installed icon.
    const std::string entry = ReadFile(prefix / "share" / "applications" / "flingkeep.desktop");
    const std::string exec = "\nExec=" + (prefix / "games" / "flingkeep").string() + "\n";
    EXPECT_NE(entry.find(exec), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=flingkeep\n"), std::string::npos) << entry;
    for (const char* doc : {"copyright", "changelog.gz"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix / "share" / "doc" / "flingkeep" / doc)) << doc;
    }
    const RunResult manual =
        RunCommand("gzip -dc '" + (prefix / "share" / "man" / "man6" / "flingkeep.6.gz").string() + "'");
    EXPECT_EQ(manual.output.rfind(".TH FLINGKEEP 6 ", 0), 0u) << manual.output.substr(0, 200);

    // The entry's command starts the game from another directory, with a PATH that does
    // not hold the prefix (headless, so that no display is needed).
    std::filesystem::create_directories(dir / "elsewhere");
    const std::size_t execAt = entry.find("\nExec=");
    ASSERT_NE(execAt, std::string::npos) << entry;
    const std::string command = entry.substr(execAt + 6, entry.find('\n', execAt + 1) - execAt - 6);
    const RunResult run = RunCommand("cd '" + (dir / "elsewhere").string() +
                                     "' && env -u FLINGKEEP_CONTENT PATH=/usr/bin:/bin " + command +
                                     " --headless --frames 30 --data-dir '" + (dir / "data").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    std::filesystem::remove(prefix / "games" / "flingkeep");  // a full copy of the program: no need to keep it
}

TEST(InstallLayout, ContentLocationPrefersTheOptionThenTheEnvironment)
{
    const auto dir = ScratchDirectory("content-location");
    for (const char* sub : {"option", "environment", "share/games/flingkeep"})
        std::filesystem::create_directories(dir / sub);
    const auto program = dir / "games" / "flingkeep";
    struct Case {
        std::string option, environment;
        std::filesystem::path expected;  // empty: an error naming `problem`
        std::string problem;
    };
    const Case cases[] = {
        {"", "", dir / "share" / "games" / "flingkeep", ""},
        {"", (dir / "environment").string(), dir / "environment", ""},
        {(dir / "option").string(), (dir / "environment").string(), dir / "option", ""},
        {"", (dir / "nowhere").string(), "", "FLINGKEEP_CONTENT: " + (dir / "nowhere").string()},
        {(dir / "nowhere").string(), "", "", "--content: " + (dir / "nowhere").string()},
    };
    for (const Case& c : cases) {
        const flingkeep::ContentLocation found = flingkeep::LocateContent(c.option, c.environment, program);
        EXPECT_EQ(found.directory, c.expected) << c.option << " | " << c.environment;
        if (!c.problem.empty()) EXPECT_NE(found.problem.find(c.problem), std::string::npos) << found.problem;
    }
}

// Where /proc is not mounted the program's own path comes from the name it was started
// as, looked up the way a shell does.
TEST(InstallLayout, ProgramIsFoundFromItsInvocationAsAShellFindsIt)
{
    const auto dir = ScratchDirectory("program-from-invocation");
    const auto games = dir / "usr" / "games";
    WriteFile(games / "flingkeep", "#!/bin/sh\n");
    std::filesystem::permissions(games / "flingkeep", std::filesystem::perms::owner_all);
    WriteFile(dir / "plain" / "flingkeep", "not a program");  // not executable: passed over
    std::filesystem::create_directories(dir / "bin");
    std::filesystem::create_symlink(games / "flingkeep", dir / "bin" / "flingkeep");
    const std::filesystem::path program = std::filesystem::canonical(games / "flingkeep");
    struct Case {
        std::string name, searchPath;
        std::filesystem::path expected;  // empty: not found
    };
    const Case cases[] = {
        {games.string() + "/flingkeep", "", program},
        {(dir / "bin" / "flingkeep").string(), "", program},  // a link leads to the program
        {"flingkeep", (dir / "nowhere").string() + ":" + (dir / "plain").string() + ":" + games.string(), program},
        {"flingkeep", (dir / "bin").string(), program},
        {"flingkeep", (dir / "plain").string(), ""},
        {(dir / "plain" / "flingkeep").string(), games.string(), ""},  // a path is not looked up
        {"", games.string(), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(flingkeep::ProgramFromInvocation(c.name, c.searchPath), c.expected)
            << c.name << " | " << c.searchPath;
    }
}
