#pragma once
// Writes the run report (JSON) to a file, through a temporary file and a rename so a
// reader never sees half a report.

#include "engine/core/Json.h"

#include <filesystem>

namespace flingkeep {

// False (with an error line) when the file cannot be written.
bool WriteReportFile(const std::filesystem::path& file, const engine::Json& report);

}  // namespace flingkeep
