/*
 * Stores analytics records twice, in memory and in a file, with both kept in per-runtime state.
 * Append always adds to memory first and then writes to the file if there is a data directory.
 */
#include "framework/analytics/AnalyticsJsonLines.h"

#include "engine/platform/Application.h"
#include "engine/platform/JsonLinesFile.h"
#include "engine/scene/Runtime.h"

#include <memory>

namespace TeskWorks::Analytics {
namespace {
struct LinesState {
    std::unique_ptr<engine::JsonLinesFile> file;
    std::vector<engine::Json> records;
};

LinesState& State()
{
    return engine::Runtime::CurrentClassState<LinesState>();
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

void AnalyticsJsonLines::Append(const engine::Json& record)
{
    LinesState& state = State();
    state.records.push_back(record);
    const std::filesystem::path file = RecordFile();
    if (file.empty()) {
        return;
    }
    // The file object is created at the first write and replaced when the data directory has
    // changed since, so records follow the current directory.
    if (!state.file || state.file->File() != file) {
        state.file = std::make_unique<engine::JsonLinesFile>(file);
    }
    state.file->Append(record);
}

}  // namespace TeskWorks::Analytics
