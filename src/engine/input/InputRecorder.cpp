/*
 * Collects polled events and frame lengths in memory and turns them into a JSON script that
 * ScriptInputSource can load again. Attach hooks the InputSystem's observer so that events arrive
 * as they are polled, while the caller supplies the lengths through AddFrame. ToScript combines
 * both with the facts of the run and clears nothing, and ScriptText lays the result out as text.
 */
#include "engine/input/InputRecorder.h"

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInputSource.h"

#include <cstdio>
#include <cstdlib>
#include <variant>

namespace engine {
namespace {
// The shortest decimal that reads back as the same float (nine significant digits), so a
// recording stays small and replays exactly.
double Exact(float value)
{
    char text[32];
    // Widened directly, 0.1f would be written as 0.10000000149011612; here it becomes 0.100000001,
    // which still rounds to the same float.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return std::strtod(text, nullptr);
}
}  // namespace

void InputRecorder::Attach(InputSystem& input)
{
    // The observer holds a bare pointer to this recorder, so the recorder may not move or die
    // before Detach.
    input.polledEventObserver = [this](const InputEvent& event) { _events.push_back(event); };
}

void InputRecorder::Detach(InputSystem& input)
{
    input.polledEventObserver = nullptr;
}

Json InputRecorder::ToScript(const RecordedRun& run) const
{
    Json script = Json::object();
    script["units"] = "pixels";
    if (run.seed) script["seed"] = *run.seed;
    if (run.utcStart) script["utc_start"] = *run.utcStart;
    if (run.scene) script["scene"] = *run.scene;
    if (run.preferences) {
        Json preferences = Json::object();
        for (const auto& entry : *run.preferences) {
            const std::string& key = entry.first;
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // The type becomes the only key of a small object, as in {"int": 3}, because a
                    // plain JSON 3 would not say whether an int or a float was stored.
                    const char* kind = std::is_same_v<T, int> ? "int" : std::is_same_v<T, float> ? "float" : "string";
                    if constexpr (std::is_same_v<T, float>) {
                        preferences[key] = Json{{kind, Exact(v)}};
                    } else {
                        preferences[key] = Json{{kind, v}};
                    }
                },
                entry.second);
        }
        script["preferences"] = std::move(preferences);
    }
    Json seconds = Json::array();
    for (float s : _frameSeconds) seconds.push_back(Exact(s));
    script["frame_seconds"] = std::move(seconds);

    Json events = Json::array();
    for (const InputEvent& event : _events) {
        Json entry = Json::object();
        entry["frame"] = event.frame;
        entry["type"] = ScriptInputSource::TypeName(event.type);
        if (IsPointerEvent(event.type)) {
            entry["x"] = Exact(event.position.x);
            entry["y"] = Exact(event.position.y);
            // Finger 0 is left out because the loader reads a missing finger as 0.
            if (event.fingerId != 0) entry["finger"] = event.fingerId;
        } else if (IsKeyEvent(event.type)) {
            entry["key"] = event.key;
        }
        events.push_back(std::move(entry));
    }
    script["events"] = std::move(events);
    return script;
}

}  // namespace engine

namespace engine {

std::string InputRecorder::ScriptText(const Json& script)
{
    std::string text = "{";
    bool first = true;
    for (const auto& [field, value] : script.items()) {
        text += first ? "\n" : ",\n";
        first = false;
        text += JsonText(Json(field)) + ": ";
        if (field == "events" && value.is_array() && !value.empty()) {
            text += "[\n";
            for (std::size_t i = 0; i < value.size(); ++i) {
                // JSON allows no trailing comma: of two events, the first line ends in one and the
                // second does not.
                text += "  " + JsonText(value[i]) + (i + 1 < value.size() ? ",\n" : "\n");
            }
            text += "]";
        } else {
            text += JsonText(value);
        }
    }
    return text + "\n}\n";
}

}  // namespace engine
