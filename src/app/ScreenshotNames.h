#pragma once
// The file names of screenshots: a name, or a pattern in which "%d" (or "%05d", a width
// of up to two digits with an optional 0) stands for the frame number and "%%" for "%".
// The pattern is read by this code alone, never handed to printf.

#include <optional>
#include <string>

namespace flingkeep {

// Nullopt when `pattern` is usable (with `severalFrames`, it must hold a frame number);
// else what is wrong with it.
std::optional<std::string> ScreenshotPatternProblem(const std::string& pattern, bool severalFrames);

// The file name of `frame` (the pattern must be usable).
std::string ScreenshotFileName(const std::string& pattern, int frame);

}  // namespace flingkeep
