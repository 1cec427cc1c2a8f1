// Fuzzes the input-script reader and the checks the host makes on what it recorded (the
// scene name, the UTC start, the frame lengths): any text either loads into events that
// replay in frame order, with a run the host takes or refuses with a message, or is refused
// with an InputScriptError; nothing crashes, overflows or runs away with the stack.

#include "app/NameChecks.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptInputSource.h"
#include "engine/scene/UtcClock.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<engine::ScriptInputSource> source;
    try {
        source = engine::ScriptInputSource::LoadString(text, "fuzz", [](engine::Vector2 world) { return world; });
    } catch (const engine::InputScriptError&) {
        return 0;
    }
    // The host's checks on the recorded run, as GameHost makes them.
    const engine::RecordedRun& run = source->Run();
    if (run.scene) {
        const std::string problem = flingkeep::SceneNameProblem(*run.scene);
        if (problem.empty() && run.scene->size() > flingkeep::kMaxNameLength) std::abort();
        if (problem.size() > 400) std::abort();  // a message never repeats a long name whole
    }
    if (run.utcStart) {
        if (const auto start = engine::UtcClock::ParseIso8601(*run.utcStart)) {
            if (*start < engine::UtcClock::Earliest() || *start >= engine::UtcClock::Latest()) std::abort();
            (void)engine::UtcClock::FormatIso8601(*start);
        }
    }
    for (const float seconds : run.frameSeconds) {
        if (!(seconds >= 0.0f && seconds <= engine::RecordedRun::MaxFrameSeconds)) std::abort();
    }
    std::vector<engine::InputEvent> events;
    int lastFrame = 0;
    for (const engine::InputEvent& event : source->Events()) {
        if (event.frame < lastFrame) std::abort();  // frames never decrease
        lastFrame = event.frame;
    }
    source->Poll(lastFrame, events);
    if (events.size() != source->Events().size() || !source->IsFinished()) std::abort();
    engine::Log::ClearCaptured();
    return 0;
}
