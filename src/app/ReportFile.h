#pragma once
// Writes the files a run leaves behind (the report, a recording) through a temporary file
// and a rename, so a reader never sees half of one.

#include "engine/core/Json.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace flingkeep {

// False (with an error line naming `option`) when the file cannot be written.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text, std::string_view option);

// The run report (JSON) for --report.
bool WriteReportFile(const std::filesystem::path& file, const engine::Json& report);

}  // namespace flingkeep
