#include "framework/analytics/AnalyticsJsonLines.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Runtime.h"

#include <fstream>

namespace TeskWorks::Analytics {
namespace {
struct LinesState {
    bool checkedTornLine = false;
    bool writeFailed = false;
    std::vector<engine::Json> records;
};

LinesState& State()
{
    static LinesState fallback;
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    return runtime != nullptr ? runtime->ClassState<LinesState>() : fallback;
}
}  // namespace

std::filesystem::path AnalyticsJsonLines::RecordFile()
{
    const std::filesystem::path& directory = engine::Application::DataDirectory();
    return directory.empty() ? std::filesystem::path() : directory / FileName;
}

const std::vector<engine::Json>& AnalyticsJsonLines::Records()
{
    return State().records;
}

bool AnalyticsJsonLines::CutTornLine(const std::filesystem::path& file)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::uintmax_t keep = 0;
    std::uintmax_t position = 0;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const auto count = static_cast<std::uintmax_t>(in.gcount());
        for (std::uintmax_t i = 0; i < count; ++i) {
            if (buffer[i] == '\n') {
                keep = position + i + 1;
            }
        }
        position += count;
    }
    in.close();
    if (keep == size) {
        return false;
    }
    std::filesystem::resize_file(file, keep, ec);
    return !ec;
}

void AnalyticsJsonLines::Append(const engine::Json& record)
{
    LinesState& state = State();
    state.records.push_back(record);
    const std::filesystem::path file = RecordFile();
    if (file.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!state.checkedTornLine) {
        state.checkedTornLine = true;
        if (CutTornLine(file)) {
            engine::Log::Warning("AnalyticsJsonLines: {} ended in a torn line (an earlier run was killed while "
                                 "writing it); the torn line was removed",
                                 file.string());
        }
    }
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out) {
        out << record.dump(-1, ' ', false, engine::Json::error_handler_t::replace) << '\n';
        out.flush();
    }
    if (!out) {
        // Once per runtime: a full disk or a read-only directory would repeat it at every event.
        if (!state.writeFailed) {
            engine::Log::Warning("AnalyticsJsonLines: cannot write {}", file.string());
        }
        state.writeFailed = true;
        return;
    }
    state.writeFailed = false;
}

}  // namespace TeskWorks::Analytics
