// The Debian package CPack builds from this build tree: lintian reports no error in it,
// its desktop entry names the packaged program, and the program carries Debian's hardening
// (a position-independent executable, read-only relocations bound at start, stack
// protection).

#include "RunSupport.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace apptest;

namespace {
std::string ErrorLines(const std::string& lintianOutput)
{
    std::istringstream in(lintianOutput);
    std::string errors;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("E: ", 0) == 0) errors += line + "\n";
    }
    return errors;
}
}  // namespace

TEST(DebianPackage, LintianFindsNoErrorAndTheProgramIsHardened)
{
    const auto dir = ScratchDirectory("debian-package");
    const RunResult pack = RunCommand("cd '" + dir.string() + "' && '" + FLINGKEEP_CPACK_COMMAND +
                                      "' -G DEB --config '" + FLINGKEEP_BINARY_DIR + "/CPackConfig.cmake' -B '" +
                                      dir.string() + "'");
    ASSERT_EQ(pack.status, 0) << pack.output;
    const auto deb = dir / "flingkeep_" FLINGKEEP_VERSION "_amd64.deb";
    ASSERT_TRUE(std::filesystem::is_regular_file(deb)) << pack.output;

    const RunResult lint = RunCommand("lintian --tag-display-limit 0 '" + deb.string() + "'");
    EXPECT_EQ(ErrorLines(lint.output), "") << lint.output;
    EXPECT_EQ(lint.status, 0) << lint.output;

    const auto tree = dir / "unpacked";
    const RunResult unpack = RunCommand("dpkg-deb -x '" + deb.string() + "' '" + tree.string() + "'");
    ASSERT_EQ(unpack.status, 0) << unpack.output;
    const std::string entry = ReadFile(tree / "usr" / "share" / "applications" / "flingkeep.desktop");
    EXPECT_NE(entry.find("\nExec=/usr/games/flingkeep\n"), std::string::npos) << entry;

    const std::string program = (tree / "usr" / "games" / "flingkeep").string();
    const RunResult header = RunCommand("readelf -h -l -d -s --wide '" + program + "'");
    ASSERT_EQ(header.status, 0) << header.output.substr(0, 2000);
    EXPECT_NE(header.output.find("DYN (Position-Independent Executable file)"), std::string::npos)
        << "not a position-independent executable";
    EXPECT_NE(header.output.find("GNU_RELRO"), std::string::npos) << "no read-only relocations";
    EXPECT_NE(header.output.find("BIND_NOW"), std::string::npos) << "relocations not bound at start";
    EXPECT_NE(header.output.find("__stack_chk_fail"), std::string::npos) << "no stack protection";
    // The package, its staging tree and its unpacked copy each hold the whole program.
    std::error_code ec;
    for (const char* big : {"_CPack_Packages", "unpacked"}) std::filesystem::remove_all(dir / big, ec);
    std::filesystem::remove(deb, ec);
}
