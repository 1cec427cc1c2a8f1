/*
 * Finds the content directory and the program's own path, and tells of failure by what it returns:
 * a problem text or an empty path. LocateContent needs the program's path only when neither the
 * option nor the environment names a directory. ExecutablePath supplies such a path, turning to
 * the search in ProgramFromInvocation when the /proc link cannot be read.
 */
#include "app/ContentLocation.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace flingkeep {
namespace {
bool IsDirectory(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}
}  // namespace

ContentLocation LocateContent(const std::filesystem::path& option, const std::string& environment,
                              const std::filesystem::path& executable)
{
    // A given option decides alone: when it is no directory the result is a problem, not a try at
    // the next source. The environment value below works the same way.
    if (!option.empty()) {
        if (IsDirectory(option)) return {option, {}};
        return {{}, "--content: " + option.string() + " is not a directory"};
    }
    if (!environment.empty()) {
        if (IsDirectory(environment)) return {environment, {}};
        return {{}, "FLINGKEEP_CONTENT: " + environment + " is not a directory"};
    }
    if (executable.empty()) {
        return {{},
                "the program's own location is unknown, so its content cannot be found: give --content DIR "
                "or set FLINGKEEP_CONTENT"};
    }
    // /usr/games/flingkeep gives /usr/share/games/flingkeep; the ".." is taken out of the text
    // without following links.
    const std::filesystem::path beside =
        (executable.parent_path() / ".." / "share" / "games" / "flingkeep").lexically_normal();
    if (IsDirectory(beside)) return {beside, {}};
    return {{}, "no content directory at " + beside.string() + ": give --content DIR or set FLINGKEEP_CONTENT"};
}

std::filesystem::path ProgramFromInvocation(const std::string& name, const std::string& searchPath)
{
    if (name.empty()) return {};
    const auto resolved = [](const std::filesystem::path& candidate) -> std::filesystem::path {
        std::error_code ec;
        // Directories can have execute permission too, hence the regular-file test beside
        // access().
        if (!std::filesystem::is_regular_file(candidate, ec) || access(candidate.c_str(), X_OK) != 0) return {};
        std::filesystem::path full = std::filesystem::canonical(candidate, ec);
        return ec ? std::filesystem::path() : full;
    };
    if (name.find('/') != std::string::npos) return resolved(name);
    std::size_t start = 0;
    // With `<=` an empty entry at the end still counts. "/a::/b" is read at start 0, 3 and 4 as
    // "/a", "." and "/b", and start 7 ends the loop; an empty list tries "." once.
    while (start <= searchPath.size()) {
        const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
        const std::string directory = searchPath.substr(start, end - start);
        std::filesystem::path found = resolved(std::filesystem::path(directory.empty() ? "." : directory) / name);
        if (!found.empty()) return found;
        start = end + 1;
    }
    return {};
}

std::filesystem::path ExecutablePath(const std::string& invokedAs)
{
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return self;
    const char* searchPath = std::getenv("PATH");
    return ProgramFromInvocation(invokedAs, searchPath != nullptr ? searchPath : "");
}

}  // namespace flingkeep
