#pragma once
// Writes the files a run leaves behind (the report, a recording, the balance page) whole or
// not at all, through engine::WriteOutputFile: a link is written through to its target,
// and a path that is neither a regular file nor a new name is refused.

#include "engine/core/Json.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace flingkeep {

// False (with an error line naming `option`) when the file could not be written whole.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text, std::string_view option);

// The run report (JSON) for --report.
bool WriteReportFile(const std::filesystem::path& file, const engine::Json& report);

}  // namespace flingkeep
