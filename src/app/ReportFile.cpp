/*
 * Both functions end in engine::WriteOutputFile, and a failure is logged here, so a caller has
 * only the result to act on.
 */
#include "app/ReportFile.h"

#include "engine/core/Log.h"
#include "engine/platform/OutputFile.h"

namespace flingkeep {

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text, std::string_view option)
{
    std::string problem;
    if (!engine::WriteOutputFile(file, text, problem)) {
        engine::Log::Error("{}: {}", option, problem);
        return false;
    }
    return true;
}

bool WriteReportFile(const std::filesystem::path& file, const engine::Json& report)
{
    // The added newline ends the last line of the JSON text.
    return WriteFileAtomically(file, engine::JsonText(report, 2) + "\n", "--report");
}

}  // namespace flingkeep
