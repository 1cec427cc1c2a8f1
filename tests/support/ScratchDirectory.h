#pragma once
// ScratchDirectory: the one place a test writes files. A fresh, empty directory under the
// build tree for one test, owned by this process ("NAME-PID"): when two test runs share a
// build tree (two suites at once, or copies of one test side by side), one must not empty
// the other's directory while its program still writes there or its test still reads.
// Directories of the same name left by processes that have ended are removed.
//
//     const auto dir = testsupport::ScratchDirectory("showcase");
//     RenderHost::SaveScreenshot(dir / "showcase.png");

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

inline std::filesystem::path ScratchDirectory(const std::string& name)
{
    const auto root = std::filesystem::path(FLINGKEEP_BINARY_DIR) / "test-scratch";
    const std::string prefix = name + "-";
    std::vector<std::filesystem::path> ended;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
        const std::string other = entry.path().filename().string();
        if (other.rfind(prefix, 0) != 0) continue;
        const std::string digits = other.substr(prefix.size());
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const auto pid = static_cast<pid_t>(std::stol(digits));
        if (kill(pid, 0) != 0 && errno == ESRCH) ended.push_back(entry.path());
    }
    for (const auto& path : ended) std::filesystem::remove_all(path, ec);
    const auto dir = root / (prefix + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testsupport
