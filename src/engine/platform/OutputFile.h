#pragma once
// OutputFile: the files a run writes at a path the user gave (a report, a recording, a
// page), written whole or not at all.
//
// A symbolic link at the path is followed: the file it leads to is written (or created),
// and the link stays. What is at the end must be a regular file or nothing yet: a
// directory, a FIFO, a device or a socket is refused, never replaced. The text goes to a
// new file beside the target, which is synced, closed and renamed over it, and the folder
// is synced: a reader sees the old file or the new one, never half of one. Every failed
// write, sync, close or rename is reported.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The file a write to `path` lands in: the end of its chain of links, or `path` itself.
// Nullopt with `problem` set when the chain loops or a link cannot be read.
std::optional<std::filesystem::path> OutputTarget(const std::filesystem::path& path, std::string& problem);

// Why `path` cannot take an output file ("" when it can): what it leads to is neither a
// regular file nor a new name, or its folder cannot be made (a file stands in the way).
// Checked before a run starts, so a long run does not end in a file it cannot write.
std::string OutputFileProblem(const std::filesystem::path& path);

// Replaces the file at `path` (through its links) with `text`, creating the folders it
// needs. False with `problem` set when anything failed; the old file is then unchanged.
bool WriteOutputFile(const std::filesystem::path& path, std::string_view text, std::string& problem);

}  // namespace engine
