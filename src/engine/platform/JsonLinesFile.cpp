#include "engine/platform/JsonLinesFile.h"

#include "engine/core/Log.h"
#include "engine/core/UtcTime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

namespace engine {
namespace {

// A single write may take only part of the data or be interrupted by a signal, so it repeats from
// where the last one stopped.
bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool SyncPath(const std::filesystem::path& path, int flags)
{
    // Never waits for a writer, as opening a FIFO would.
    const int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

}  // namespace

JsonLinesFile::JsonLinesFile(std::filesystem::path file) : _file(std::move(file)) {}

bool JsonLinesFile::RepairTornEnd()
{
    // O_APPEND: whatever is written here goes to the end, after the torn line.
    const int fd = open(_file.c_str(), O_RDWR | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;  // no file yet: nothing to repair
    struct stat info {};
    char last = '\n';
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return true;  // nothing to repair: no record goes into what is not a regular file
    }
    if (info.st_size == 0 || pread(fd, &last, 1, info.st_size - 1) != 1 || last == '\n') {
        close(fd);
        return true;
    }
    // Back to the end of the last complete line.
    off_t lineEnd = info.st_size - 1;
    char chunk[4096];
    off_t keep = 0;
    while (lineEnd > 0) {
        const off_t from = lineEnd > static_cast<off_t>(sizeof chunk) ? lineEnd - static_cast<off_t>(sizeof chunk) : 0;
        const ssize_t got = pread(fd, chunk, static_cast<std::size_t>(lineEnd - from), from);
        if (got <= 0) break;
        bool found = false;
        for (ssize_t i = got - 1; i >= 0; --i) {
            if (chunk[i] == '\n') {
                keep = from + i + 1;
                found = true;
                break;
            }
        }
        if (found) break;
        lineEnd = from;
    }
    std::string fragment(static_cast<std::size_t>(info.st_size - keep), '\0');
    const bool read = pread(fd, fragment.data(), fragment.size(), keep) == static_cast<ssize_t>(fragment.size());
    std::filesystem::path torn = _file;
    torn += ".torn-" + UtcTime::Now("%Y%m%dT%H%M%SZ");
    bool saved = false;
    if (read) {
        std::ofstream out(torn, std::ios::binary | std::ios::app);
        out.write(fragment.data(), static_cast<std::streamsize>(fragment.size()));
        out.flush();
        saved = static_cast<bool>(out);
    }
    bool clean = true;
    if (saved && ftruncate(fd, keep) == 0 && fsync(fd) == 0) {
        Log::Warning("{}: its last line was incomplete ({} bytes, cut short by a crash?); moved it to {}",
                     _file.string(), fragment.size(), torn.string());
    } else {
        // Ending the line keeps the next record on a line of its own.
        clean = WriteAll(fd, "\n", 1);
        Log::Warning("{}: its last line was incomplete ({} bytes) and could not be moved aside; {}", _file.string(),
                     fragment.size(), clean ? "ended it" : "left it as it was, and writes nothing after it for now");
    }
    close(fd);
    return clean;
}

bool JsonLinesFile::Append(const Json& record)
{
    const std::string line = JsonText(record) + '\n';
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    // A record goes only after a complete line: the end is checked before the first record
    // and again after any write that failed (it may have left part of a record).
    if (struct stat existing {}; stat(_file.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        return Failed("it is not a regular file");
    }
    if (!_checked && !RepairTornEnd()) return Failed("its last line is incomplete");
    _checked = true;
    // O_NONBLOCK: a FIFO at the name fails or opens at once (and is refused) instead of
    // waiting for a reader.
    const int fd = open(_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return Failed(std::strerror(errno));
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return Failed("it is not a regular file");
    }
    if (!WriteAll(fd, line.data(), line.size())) {
        const int error = errno;
        // Part of the record may be there (a full disk): cut it off again, and check the end
        // before the next record in any case.
        if (ftruncate(fd, info.st_size) != 0) Log::Warning("{}: cannot cut off a record written in part", _file.string());
        _checked = false;
        close(fd);
        return Failed(std::strerror(error));
    }
    close(fd);
    _warned = false;
#ifdef __EMSCRIPTEN__
    // In a browser the page's console shows the records as they are written.
    std::printf("%s %s", _file.filename().c_str(), line.c_str());
#endif
    return true;
}

bool JsonLinesFile::Failed(const std::string& why)
{
    // Once until it works again: a full disk or a read-only folder would repeat it every level.
    if (!_warned) Log::Warning("cannot write {}: {}", _file.string(), why);
    _warned = true;
    return false;
}

// Call after Append. It returns false if the file does not exist, since it is opened without being
// created; a bare file name syncs the working directory as its folder.
bool JsonLinesFile::Sync()
{
    // The folder too: a file created since the last sync is only found through it.
    return SyncPath(_file, O_RDONLY) && SyncPath(_file.parent_path().empty() ? "." : _file.parent_path(), O_RDONLY);
}

}  // namespace engine
