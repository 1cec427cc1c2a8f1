#pragma once
// ContentProblems: faults of the content found while the game runs (a collider shape that
// cannot be built, and the like). Each is an error line, and the run that met one ends
// with a non-zero status, as a file that does not load does.

#include <string>

namespace engine {

class ContentProblems {
public:
    // Logs `text` as an error line and counts it for the current runtime.
    static void Report(const std::string& text);
    // The problems reported in the current runtime (0 without one).
    static int Count();
};

}  // namespace engine
