#pragma once
// DebugCommands: the development commands the window's debug overlay (F1) offers as
// buttons — named methods of scene components, as --invoke calls them.

#include <string>
#include <vector>

namespace flingkeep {

struct DebugCommand {
    std::string label;
    std::string type;
    std::string method;
};

const std::vector<DebugCommand>& DebugCommands();

}  // namespace flingkeep
