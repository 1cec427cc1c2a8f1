/*
 * Turns each reported event into one JSON line, appended before the call returns. Level reports go
 * through Record to AppendLine, which picks the file and opens its log. The initialised flag and
 * the log are state of the current runtime. Initialize is expected first; a report made before it
 * draws a warning but is still written.
 */
#include "engine/platform/PublisherSdk.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/JsonLinesFile.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

#include <optional>

namespace engine {
namespace {
struct SdkState {
    bool initialized = false;
    std::optional<JsonLinesFile> log;
};

SdkState& State()
{
    return Runtime::CurrentClassState<SdkState>();
}

// Writes one record; nothing of it is kept in memory. `durable` flushes it to storage.
void AppendLine(const Json& record, bool durable)
{
    SdkState& state = State();
    const std::filesystem::path file = PublisherSdk::RecordFile();
    if (file.empty()) return;
    // The log object is kept between records, so its one check of the file's end is not repeated;
    // another data directory gets a new one.
    if (!state.log || state.log->File() != file) state.log.emplace(file);
    if (state.log->Append(record) && durable) state.log->Sync();
}
}  // namespace

void PublisherSdk::Initialize(std::function<void()> onReady)
{
    SdkState& state = State();
    if (!state.initialized) {
        state.initialized = true;
        AppendLine(Json{{"event", "initialized"}}, false);
    }
    // Runs on every call, before Initialize returns, though the "initialized" record is written
    // only the first time.
    if (onReady) onReady();
}

bool PublisherSdk::IsInitialized()
{
    return State().initialized;
}

std::filesystem::path PublisherSdk::RecordFile()
{
    const auto& directory = Application::DataDirectory();
    return directory.empty() ? std::filesystem::path() : directory / "publisher.jsonl";
}

void PublisherSdk::LevelStarted(int levelNumber)
{
    Record("level_started", levelNumber, false);
}
// A level's end reaches storage at once, as the preferences saved with it do.
void PublisherSdk::LevelFailed(int levelNumber)
{
    Record("level_failed", levelNumber, true);
}
void PublisherSdk::LevelCompleted(int levelNumber)
{
    Record("level_completed", levelNumber, true);
}

void PublisherSdk::Record(const std::string& event, int levelNumber, bool durable)
{
    if (!State().initialized) {
        Log::Warning("PublisherSdk: '{}' reported before Initialize", event);
    }
    AppendLine(Json{{"event", event}, {"level", levelNumber}, {"time", Time::RealTime()}}, durable);
}

}  // namespace engine
