/*
 * Resolves an output path through its links, checks what it finds there, and replaces that file by
 * way of a temporary one. WriteOutputFile() first runs OutputFileProblem(), then takes the end of
 * the chain from OutputTarget() and works on that, so the rename replaces the target and not the
 * link. Its steps depend on their order: write, sync, close, rename, then sync the folder. No
 * state is kept between calls; failures travel back as text in `problem`.
 */
#include "engine/platform/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int MaxLinks = 40;  // as the kernel's own limit on a chain of links

std::string Describe(mode_t mode)
{
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// The folder of `file` ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& file)
{
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// write() may take fewer bytes than asked: if it takes 4 of 10, the loop goes round with the other
// 6. A call interrupted by a signal is repeated. On false, errno still holds the reason, which the
// caller must read before another system call.
bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string Failure(const char* what, const std::filesystem::path& file, int error)
{
    return std::string(what) + " " + file.string() + ": " + std::strerror(error);
}

}  // namespace

std::optional<std::filesystem::path> OutputTarget(const std::filesystem::path& path, std::string& problem)
{
    std::filesystem::path file = path;
    // The last round only looks: a chain of exactly 40 links has its end returned when `links` is
    // 40, while a 41st link ends the loop with a problem.
    for (int links = 0; links <= MaxLinks; ++links) {
        struct stat info {};
        // A name that lstat() cannot find is returned as well, so a link to a file not yet made
        // yields the name to create.
        if (lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return file;
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(file, error);
        if (error) {
            problem = "cannot write " + path.string() + ": cannot read the link " + file.string() + ": " + error.message();
            return std::nullopt;
        }
        // A relative link counts from the folder that holds it, not from the working directory:
        // `/a/out` pointing to `../b/x` becomes `/a/../b/x`.
        file = next.is_absolute() ? next : FolderOf(file) / next;
    }
    problem = "cannot write " + path.string() + ": a chain of more than " + std::to_string(MaxLinks) + " links";
    return std::nullopt;
}

std::string OutputFileProblem(const std::filesystem::path& path)
{
    std::string problem;
    const auto target = OutputTarget(path, problem);
    if (!target) return problem;
    struct stat info {};
    // A failing stat() is no problem in itself: the name may be new, and the folders decide below.
    if (stat(target->c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            return "cannot write " + path.string() +
                   (*target == path ? ": it is " : ": it leads to " + target->string() + ", which is ") +
                   Describe(info.st_mode) + ", not a regular file";
        }
    }
    // The new file is made beside the target: the nearest folder that exists must be a
    // writable folder.
    for (std::filesystem::path folder = FolderOf(*target);; folder = FolderOf(folder)) {
        if (stat(folder.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) return "cannot write " + path.string() + ": " + folder.string() + " is not a folder";
            if (access(folder.c_str(), W_OK | X_OK) != 0) {
                return "cannot write " + path.string() + ": the folder " + folder.string() + " is not writable";
            }
            return {};
        }
        // Ends the climb where there is nothing further up: a single relative name has no parent
        // path, and the root is its own parent.
        if (!folder.has_parent_path() || folder == folder.parent_path()) return {};
    }
}

bool WriteOutputFile(const std::filesystem::path& path, std::string_view text, std::string& problem)
{
    if (problem = OutputFileProblem(path); !problem.empty()) return false;
    std::string linkProblem;
    const std::filesystem::path target = *OutputTarget(path, linkProblem);
    const std::filesystem::path folder = FolderOf(target);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        problem = "cannot make the folder " + folder.string() + ": " + error.message();
        return false;
    }
    // A name of its own beside the target, so nothing already there is written through.
    std::string pattern = target.string() + ".tmp-XXXXXX";
    // mkostemp() puts the chosen name into the buffer it is given, so it needs a writable copy
    // that ends in a null. Being in the target's folder keeps the later rename() within one
    // directory.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        problem = Failure("cannot create a file beside", target, errno);
        return false;
    }
    const std::filesystem::path temporary(name.data());
    // The permissions of the file it replaces, else those of a new file.
    struct stat old {};
    // umask() can only be read by setting it, so the old value is put back at once.
    const mode_t umaskNow = umask(0);
    umask(umaskNow);
    // With a umask of 022 a new file gets 0644; an existing 0600 file stays 0600. mkostemp() alone
    // would leave 0600 in every case.
    const mode_t mode = stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~umaskNow);
    (void)fchmod(fd, mode);  // a file system without permissions keeps its own
    bool ok = true;
    if (!WriteAll(fd, text)) {
        problem = Failure("cannot write", target, errno);
        ok = false;
    } else if (fsync(fd) != 0) {
        problem = Failure("cannot sync", target, errno);
        ok = false;
    }
    // Closed after a failed write or sync too, but `problem` then keeps the earlier message.
    if (close(fd) != 0 && ok) {
        problem = Failure("cannot close", target, errno);
        ok = false;
    }
    if (ok && rename(temporary.c_str(), target.c_str()) != 0) {
        problem = Failure("cannot rename a new file to", target, errno);
        ok = false;
    }
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename reaches storage with the folder.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = folderFd >= 0 && fsync(folderFd) == 0;
    // Saved before close(), which may change errno.
    const int syncError = errno;
    if (folderFd >= 0) close(folderFd);
    if (!synced) {
        problem = Failure("cannot sync the folder of", target, syncError);
        return false;
    }
    return true;
}

}  // namespace engine
