/*
 * Tells whether the directory changed by comparing one number computed from its files with the
 * number kept from the previous call. On a difference the new number is kept and a function of the
 * page does the copying.
 */
#include "app/BrowserStorage.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <chrono>
#include <system_error>

namespace flingkeep {
namespace {

// Sizes and modification times of the directory's files, folded into one number.
std::uint64_t Fingerprint(const std::filesystem::path& dir)
{
    std::uint64_t hash = 1469598103934665603ull;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        if (!entry.is_regular_file(error)) continue;
        const auto size = static_cast<std::uint64_t>(entry.file_size(error));
        const auto time = static_cast<std::uint64_t>(entry.last_write_time(error).time_since_epoch().count());
        // The path is mixed in too, so a renamed file changes the result even with the same size
        // and time.
        for (std::uint64_t part :
             {size, time, static_cast<std::uint64_t>(std::hash<std::string>{}(entry.path().string()))}) {
            hash = (hash ^ part) * 1099511628211ull;
        }
    }
    return hash;
}

}  // namespace

void BrowserStorage::KeepStored(const std::filesystem::path& dataDir)
{
    const std::uint64_t fingerprint = Fingerprint(dataDir);
    // The first call stores even for an empty directory: the kept value begins at 0, the hash at a
    // nonzero number.
    if (fingerprint != _lastFingerprint) {
        _lastFingerprint = fingerprint;
        StoreNow();
    }
}

void BrowserStorage::StoreNow()
{
    EM_ASM({
        if (Module.flingkeepStore) Module.flingkeepStore();
    });
}

}  // namespace flingkeep

#endif
