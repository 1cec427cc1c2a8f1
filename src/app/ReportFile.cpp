/*
 * Writes the text to a neighbouring file with ".tmp" appended and renames that over the target,
 * which keeps its old content until the new text is complete.
 */
#include "app/ReportFile.h"

#include "engine/core/Log.h"

#include <fstream>

namespace flingkeep {

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text, std::string_view option)
{
    std::error_code ec;
    if (file.has_parent_path()) {
        // The error code is not looked at here: if the directory is still missing, opening the
        // temporary file fails and reports it.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        if (!out) {
            engine::Log::Error("{}: cannot write {}", option, file.string());
            return false;
        }
        out << text;
        if (!out.flush()) {
            engine::Log::Error("{}: cannot write {}", option, file.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        engine::Log::Error("{}: cannot write {}: {}", option, file.string(), ec.message());
        return false;
    }
    return true;
}

bool WriteReportFile(const std::filesystem::path& file, const engine::Json& report)
{
    return WriteFileAtomically(file, report.dump(2) + "\n", "--report");
}

}  // namespace flingkeep
