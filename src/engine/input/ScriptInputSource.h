#pragma once
// ScriptInputSource: replays a JSON input script (for headless runs and tests).
//
//   {"units": "pixels" | "world",
//    "events": [ {"frame": 12, "type": "down", "x": 270, "y": 300}, ... ]}
//
// "units" is optional ("pixels": the 540x960 logical screen, origin bottom left). Types:
// "down", "move", "up" (with "x", "y" and an optional "finger", 0 by default), "key-down",
// "key-up" (with "key", an SDL key name), "pause", "resume", "focus-lost", "focus-gained",
// "quit". Every event has an integer "frame"; frames never decrease. The script is
// checked completely when it is loaded.
//
// A recorded run (InputRecorder) adds, all optional: "seed" (an unsigned integer),
// "utc_start" and "scene" (strings), "preferences" ({"Key": {"int" | "float" | "string":
// value}, ...}) and "frame_seconds" (the length of each frame, from frame 1 on).

#include "engine/input/IInputSource.h"
#include "engine/input/InputScriptError.h"
#include "engine/input/RecordedRun.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScriptUnits { Pixels, World };

class ScriptInputSource : public IInputSource {
public:
    // Converts a world position (x, y at z = 0) into logical screen pixels.
    using WorldToScreen = std::function<Vector2(Vector2 world)>;

    // Largest script file read, and deepest nesting of its JSON.
    static constexpr std::size_t MaxScriptBytes = std::size_t{16} << 20;
    static constexpr int MaxNesting = 32;

    // Loads and checks the script in the file at `path`. Throws InputScriptError when the
    // file is not a plain file of at most MaxScriptBytes, cannot be read, or the script is
    // wrong, or when it uses world units and `worldToScreen` is empty. The converter is
    // called when the events are polled.
    static std::unique_ptr<ScriptInputSource> LoadFile(const std::string& path, WorldToScreen worldToScreen = {});
    // The same for a script held in memory; `name` stands for the file name in messages.
    static std::unique_ptr<ScriptInputSource>
    LoadString(std::string_view text, std::string_view name = "<input script>", WorldToScreen worldToScreen = {});

    // Appends every event not yet delivered whose frame is at most `frame`.
    void Poll(int frame, std::vector<InputEvent>& out) override;
    // True once every event has been delivered (after the last event's frame was polled).
    bool IsFinished() const override { return _next >= _events.size(); }

    ScriptUnits Units() const { return _units; }
    // The events as written (positions in the script's units).
    const std::vector<InputEvent>& Events() const { return _events; }
    // What a recording says about its run (empty parts for a hand-written script).
    const RecordedRun& Run() const { return _run; }

    // The script name of an event type ("down", "key-up", ...).
    static const char* TypeName(InputEventType type);

private:
    ScriptInputSource(ScriptUnits units, std::vector<InputEvent> events, RecordedRun run, WorldToScreen worldToScreen);

    ScriptUnits _units;
    std::vector<InputEvent> _events;
    RecordedRun _run;
    WorldToScreen _worldToScreen;
    size_t _next = 0;
};

}  // namespace engine
