#pragma once
// Where the game's content directory is. In order: the --content option, the
// FLINGKEEP_CONTENT environment variable, then share/games/flingkeep beside the
// program's own directory (../share/games/flingkeep), which is both the installed layout
// (games/flingkeep and share/games/flingkeep under one prefix) and the build tree's
// (the build places a link to the source content there).

#include <filesystem>
#include <optional>
#include <string>

namespace flingkeep {

struct ContentLocation {
    std::filesystem::path directory;  // empty when none was found
    std::string problem;  // why none was found, naming what was tried
};

// `option` is the --content value (empty when not given); `environment` the value of
// FLINGKEEP_CONTENT (empty when unset); `executable` the program's own path.
ContentLocation LocateContent(const std::filesystem::path& option, const std::string& environment,
                              const std::filesystem::path& executable);

// The running program's own path (/proc/self/exe), or empty when it cannot be read.
std::filesystem::path ExecutablePath();

}  // namespace flingkeep
