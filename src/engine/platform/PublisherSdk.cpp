#include "engine/platform/PublisherSdk.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

#include <fstream>

namespace engine {
namespace {
struct SdkState {
    bool initialized = false;
    bool writeFailed = false;
    std::vector<Json> records;
};

SdkState& State()
{
    static SdkState fallback;
    Runtime* r = Runtime::CurrentOrNull();
    return r != nullptr ? r->ClassState<SdkState>() : fallback;
}

void AppendLine(const Json& record)
{
    SdkState& state = State();
    state.records.push_back(record);
    const std::filesystem::path file = PublisherSdk::RecordFile();
    if (file.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app);
    if (out) {
        out << record.dump() << '\n';
        out.flush();
    }
    if (!out) {
        // Once per runtime: a full disk or a read-only directory would repeat it every level.
        if (!state.writeFailed) Log::Warning("PublisherSdk: cannot write {}", file.string());
        state.writeFailed = true;
        return;
    }
    state.writeFailed = false;
}
}  // namespace

void PublisherSdk::Initialize(std::function<void()> onReady)
{
    SdkState& state = State();
    if (!state.initialized) {
        state.initialized = true;
        AppendLine(Json{{"event", "initialized"}});
    }
    if (onReady) onReady();
}

bool PublisherSdk::IsInitialized()
{
    return State().initialized;
}

const std::vector<Json>& PublisherSdk::Records()
{
    return State().records;
}

std::filesystem::path PublisherSdk::RecordFile()
{
    const auto& directory = Application::DataDirectory();
    return directory.empty() ? std::filesystem::path() : directory / "publisher.jsonl";
}

void PublisherSdk::LevelStarted(int levelNumber)
{
    Record("level_started", levelNumber);
}
void PublisherSdk::LevelFailed(int levelNumber)
{
    Record("level_failed", levelNumber);
}
void PublisherSdk::LevelCompleted(int levelNumber)
{
    Record("level_completed", levelNumber);
}

void PublisherSdk::Record(const std::string& event, int levelNumber)
{
    if (!State().initialized) {
        Log::Warning("PublisherSdk: '{}' reported before Initialize", event);
    }
    AppendLine(Json{{"event", event}, {"level", levelNumber}, {"time", Time::RealTime()}});
}

}  // namespace engine
