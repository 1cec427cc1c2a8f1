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

// The running program's own path: /proc/self/exe, else (where /proc is not mounted, as in
// a bare chroot) the program `invokedAs` names (argv[0]) found as a shell finds it, through
// PATH. Empty when neither tells.
std::filesystem::path ExecutablePath(const std::string& invokedAs);

// The file a shell starts for the command `name`: `name` itself when it holds a '/',
// else the first executable regular file `name` in the ':'-separated directories of
// `searchPath` (an empty entry is the working directory). Absolute, with links resolved;
// empty when there is none.
std::filesystem::path ProgramFromInvocation(const std::string& name, const std::string& searchPath);

}  // namespace flingkeep
