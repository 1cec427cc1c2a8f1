/*
 * Keeps analytics records in per-runtime state and mirrors them to a file when a data directory is
 * set. Append stores in memory first, then writes, and moves the synced mark only after a
 * successful durable write.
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
    std::size_t synced = 0;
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

std::size_t AnalyticsJsonLines::SyncedCount()
{
    return State().synced;
}

void AnalyticsJsonLines::Append(const engine::Json& record, bool durable)
{
    LinesState& state = State();
    state.records.push_back(record);
    const std::filesystem::path file = RecordFile();
    if (file.empty()) {
        return;
    }
    // The path is worked out on each call, so a changed data directory opens a new file.
    if (!state.file || state.file->File() != file) {
        state.file = std::make_unique<engine::JsonLinesFile>(file);
    }
    // After two plain records and a durable third, synced goes from 0 to 3; a later plain record
    // leaves it at 3.
    if (state.file->Append(record) && durable && state.file->Sync()) {
        state.synced = state.records.size();
    }
}

}  // namespace TeskWorks::Analytics
