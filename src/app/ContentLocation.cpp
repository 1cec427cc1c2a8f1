#include "app/ContentLocation.h"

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
    const std::filesystem::path beside =
        (executable.parent_path() / ".." / "share" / "games" / "flingkeep").lexically_normal();
    if (IsDirectory(beside)) return {beside, {}};
    return {{}, "no content directory at " + beside.string() + ": give --content DIR or set FLINGKEEP_CONTENT"};
}

std::filesystem::path ExecutablePath()
{
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

}  // namespace flingkeep
