#include "app/ReportFile.h"

#include "engine/core/Log.h"

#include <fstream>

namespace flingkeep {

bool WriteReportFile(const std::filesystem::path& file, const engine::Json& report)
{
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (!out) {
            engine::Log::Error("--report: cannot write {}", file.string());
            return false;
        }
        out << report.dump(2) << '\n';
        if (!out.flush()) {
            engine::Log::Error("--report: cannot write {}", file.string());
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        engine::Log::Error("--report: cannot write {}: {}", file.string(), ec.message());
        return false;
    }
    return true;
}

}  // namespace flingkeep
