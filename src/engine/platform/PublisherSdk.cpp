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
};

SdkState& State()
{
    static SdkState fallback;
    Runtime* r = Runtime::CurrentOrNull();
    return r != nullptr ? r->ClassState<SdkState>() : fallback;
}

void AppendLine(const Json& record)
{
    const auto& directory = Application::DataDirectory();
    if (directory.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    std::ofstream out(directory / "publisher.jsonl", std::ios::app);
    if (!out) {
        Log::Warning("PublisherSdk: cannot write {}", (directory / "publisher.jsonl").string());
        return;
    }
    out << record.dump() << '\n';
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

bool PublisherSdk::IsInitialized() { return State().initialized; }

void PublisherSdk::LevelStarted(int levelNumber) { Record("level_started", levelNumber); }
void PublisherSdk::LevelFailed(int levelNumber) { Record("level_failed", levelNumber); }
void PublisherSdk::LevelCompleted(int levelNumber) { Record("level_completed", levelNumber); }

void PublisherSdk::Record(const std::string& event, int levelNumber)
{
    if (!State().initialized) {
        Log::Warning("PublisherSdk: '{}' reported before Initialize", event);
    }
    AppendLine(Json{{"event", event}, {"level", levelNumber}, {"time", Time::RealTime()}});
}

}  // namespace engine
