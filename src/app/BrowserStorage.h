#pragma once
// BrowserStorage: in a browser the data directory lives in memory and is mirrored to the
// page's IndexedDB (web/shell.js mounts and loads it before the game starts). After each
// frame KeepStored() looks whether a file of the data directory changed (a save, a log
// line) and then asks the page to copy the directory to IndexedDB, so that what the
// game saved is there when the tab is closed and reopened.

#ifdef __EMSCRIPTEN__

#include <cstdint>
#include <filesystem>

namespace flingkeep {

class BrowserStorage {
public:
    // Copies the data directory to IndexedDB when a file in it changed since the last copy.
    void KeepStored(const std::filesystem::path& dataDir);
    // Copies it now.
    void StoreNow();

private:
    std::uint64_t _lastFingerprint = 0;
};

}  // namespace flingkeep

#endif
