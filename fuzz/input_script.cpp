// Fuzzes the input-script reader: any text either loads into events that replay in frame
// order or is refused with an InputScriptError; nothing crashes.

#include "engine/core/Log.h"
#include "engine/input/ScriptInputSource.h"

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
