/*
 * Loads a JSON input script, checks its structure and replays its events frame by frame. LoadFile
 * reads a bounded amount of text and passes it to LoadString, which parses it and lets
 * ScriptParser turn each entry into an InputEvent and the remaining fields into a RecordedRun. A
 * problem that makes the script unusable ends the load with an InputScriptError, while an unknown
 * field only logs a warning. Since loading has established that frames do not decrease, Poll needs
 * just one index that moves forward through the events.
 */
#include "engine/input/ScriptInputSource.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

namespace engine {

namespace {

using nlohmann::json;

struct EventTypeName {
    const char* name;
    InputEventType type;
};

// Read in both directions: ParseEventType looks up names when a script is loaded, and TypeName
// looks up types when a recording is written, so the two agree on the format. A new InputEventType
// needs a row here and a larger array size.
constexpr std::array<EventTypeName, 10> eventTypeNames{{
    {"down", InputEventType::Down},
    {"move", InputEventType::Move},
    {"up", InputEventType::Up},
    {"key-down", InputEventType::KeyDown},
    {"key-up", InputEventType::KeyUp},
    {"pause", InputEventType::Pause},
    {"resume", InputEventType::Resume},
    {"focus-lost", InputEventType::FocusLost},
    {"focus-gained", InputEventType::FocusGained},
    {"quit", InputEventType::Quit},
}};

std::optional<InputEventType> ParseEventType(const std::string& name)
{
    for (const auto& entry : eventTypeNames) {
        if (name == entry.name) return entry.type;
    }
    return std::nullopt;
}

std::string KnownTypeList()
{
    std::string list;
    for (const auto& entry : eventTypeNames) {
        if (!list.empty()) list += ", ";
        list += '"';
        list += entry.name;
        list += '"';
    }
    return list;
}

// Names a JSON value's kind for messages ("a string", "a number", ...).
std::string Kind(const json& value)
{
    switch (value.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::string:
        return "a string";
    case json::value_t::array:
        return "an array";
    case json::value_t::object:
        return "an object";
    case json::value_t::number_float:
        return "a fractional number";
    default:
        return "a number";
    }
}

// nlohmann's message without its "[json.exception.<kind>.<id>] " prefix.
std::string WithoutExceptionId(std::string message)
{
    if (message.rfind("[json.exception.", 0) == 0) {
        const std::size_t end = message.find("] ");
        if (end != std::string::npos) message.erase(0, end + 2);
    }
    return message;
}

// Turns a parse error's byte offset into a one-based line and column of `text`.
std::string SyntaxErrorMessage(std::string_view name, std::string_view text, const json::parse_error& error)
{
    const size_t end = std::min<size_t>(error.byte == 0 ? 0 : error.byte - 1, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    std::string detail = error.what();
    // The library's text carries its own position, which would repeat the one computed here, so
    // everything up to the first ": " after "column" is dropped. If the wording has no such part,
    // the full text is kept.
    const size_t at = detail.find("column");
    const size_t colon = at == std::string::npos ? std::string::npos : detail.find(": ", at);
    if (colon != std::string::npos) detail = detail.substr(colon + 2);
    std::ostringstream message;
    message << name << ": syntax error at line " << line << ", column " << column << ": " << detail;
    return message.str();
}

// Turns parsed JSON into events and run data, throwing at the first problem. It holds only the
// script's name, for messages; the previous event's frame comes in as an argument, so the methods
// can be const.
class ScriptParser {
public:
    explicit ScriptParser(std::string_view name) : _name(name) {}

    // Callers rely on this not returning: they use a value right after the check that guards it,
    // and ParseUnits ends with this call in place of a return.
    [[noreturn]] void Fail(const std::string& problem) const { throw InputScriptError(_name + ": " + problem); }
    [[noreturn]] void FailEvent(size_t index, const std::string& problem) const
    {
        Fail("events[" + std::to_string(index) + "]: " + problem);
    }

    ScriptUnits ParseUnits(const json& root) const
    {
        const auto it = root.find("units");
        // A missing field means pixels, the unit InputEvent positions are kept in, so such a
        // script needs no conversion.
        if (it == root.end()) return ScriptUnits::Pixels;
        if (!it->is_string()) Fail("\"units\" must be a string (\"pixels\" or \"world\"), not " + Kind(*it));
        const auto& units = it->get_ref<const std::string&>();
        if (units == "pixels") return ScriptUnits::Pixels;
        if (units == "world") return ScriptUnits::World;
        Fail("unknown units \"" + units + "\" (expected \"pixels\" or \"world\")");
    }

    InputEvent ParseEvent(size_t index, const json& entry, int previousFrame) const
    {
        if (!entry.is_object()) FailEvent(index, "an event must be an object, not " + Kind(entry));

        InputEvent event;
        event.frame = ParseFrame(index, entry);
        // Equal frames are allowed, so several events can share one: 3, 3, 5 passes, while 3, 5, 4
        // fails at the third. Poll depends on this order, because it stops at the first event
        // beyond the current frame.
        if (event.frame < previousFrame)
            FailEvent(index, "frame " + std::to_string(event.frame) + " comes after frame " +
                                 std::to_string(previousFrame) + " (frames out of order: they must not decrease)");

        const json& type = Require(index, entry, "type");
        if (!type.is_string()) FailEvent(index, "\"type\" must be a string, not " + Kind(type));
        const auto parsed = ParseEventType(type.get_ref<const std::string&>());
        if (!parsed)
            FailEvent(index, "unknown type \"" + type.get<std::string>() + "\" (known: " + KnownTypeList() + ")");
        event.type = *parsed;

        if (IsPointerEvent(event.type)) {
            event.position = {ParseCoordinate(index, entry, "x"), ParseCoordinate(index, entry, "y")};
            event.fingerId = ParseFinger(index, entry);
        } else if (IsKeyEvent(event.type)) {
            const json& key = Require(index, entry, "key");
            if (!key.is_string()) FailEvent(index, "\"key\" must be a string, not " + Kind(key));
            event.key = key.get<std::string>();
            if (event.key.empty()) FailEvent(index, "\"key\" must not be empty");
        }
        WarnAboutUnknownFields(index, entry);
        return event;
    }

    // The parts of a recorded run beside the events; each may be missing.
    RecordedRun ParseRun(const json& root) const
    {
        RecordedRun run;
        if (const auto it = root.find("seed"); it != root.end()) {
            // The parser stores a non-negative integer as unsigned, so 7 passes while -7 and 7.0
            // are refused.
            if (!it->is_number_unsigned()) Fail("\"seed\" must be an unsigned integer, not " + Kind(*it));
            run.seed = it->get<std::uint64_t>();
        }
        run.utcStart = OptionalString(root, "utc_start");
        run.scene = OptionalString(root, "scene");
        if (const auto it = root.find("preferences"); it != root.end()) run.preferences = ParsePreferences(*it);
        if (const auto it = root.find("frame_seconds"); it != root.end()) {
            if (!it->is_array()) Fail("\"frame_seconds\" must be an array of numbers, not " + Kind(*it));
            run.frameSeconds.reserve(it->size());
            for (size_t i = 0; i < it->size(); ++i) {
                const json& seconds = (*it)[i];
                // The is_number test comes first because get<double> throws a library exception on
                // other kinds, which would bypass Fail and its message. Both bounds are accepted:
                // 0 and 3600 are valid lengths.
                if (!seconds.is_number() || !std::isfinite(seconds.get<double>()) || seconds.get<double>() < 0 ||
                    seconds.get<double>() > RecordedRun::MaxFrameSeconds)
                    Fail("frame_seconds[" + std::to_string(i) + "] must be a number of seconds from 0 to " +
                         std::to_string(static_cast<int>(RecordedRun::MaxFrameSeconds)));
                run.frameSeconds.push_back(seconds.get<float>());
            }
        }
        return run;
    }

private:
    std::optional<std::string> OptionalString(const json& root, const char* field) const
    {
        const auto it = root.find(field);
        if (it == root.end()) return std::nullopt;
        if (!it->is_string()) Fail(std::string("\"") + field + "\" must be a string, not " + Kind(*it));
        return it->get<std::string>();
    }

    PreferenceMap ParsePreferences(const json& entries) const
    {
        if (!entries.is_object()) Fail("\"preferences\" must be an object, not " + Kind(entries));
        PreferenceMap values;
        for (const auto& [key, typed] : entries.items()) {
            const std::string where = "preferences[\"" + key + "\"]";
            // Exactly one member is required, since its key names the type and its value is the
            // data; the begin() calls below depend on it being there.
            if (!typed.is_object() || typed.size() != 1)
                Fail(where + " must be one of {\"int\": n}, {\"float\": x}, {\"string\": text}");
            // This tag, not the look of the number, decides the stored type: {"float": 3} is kept
            // as a float, and {"int": 3.0} is refused.
            const std::string kind = typed.begin().key();
            const json& value = typed.begin().value();
            if (kind == "int" && value.is_number_integer() &&
                value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
                values.emplace(key, value.get<int>());
            } else if (kind == "float" && value.is_number() &&
                       std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()) {
                values.emplace(key, value.get<float>());
            } else if (kind == "string" && value.is_string()) {
                values.emplace(key, value.get<std::string>());
            } else {
                Fail(where + ": \"" + kind + "\" with " + Kind(value) +
                     " is not a stored value (an int, a float or a string)");
            }
        }
        return values;
    }

    int ParseFinger(size_t index, const json& entry) const
    {
        const auto it = entry.find("finger");
        if (it == entry.end()) return 0;
        if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > 1000)
            FailEvent(index, "\"finger\" must be an integer from 0 to 1000");
        return it->get<int>();
    }

    const json& Require(size_t index, const json& entry, const char* field) const
    {
        const auto it = entry.find(field);
        if (it == entry.end()) FailEvent(index, std::string("missing field \"") + field + "\"");
        return *it;
    }

    int ParseFrame(size_t index, const json& entry) const
    {
        const json& frame = Require(index, entry, "frame");
        // A whole number too large for an integer reads as a float: say what it is.
        if (frame.is_number_float() && std::isfinite(frame.get<double>()) &&
            std::trunc(frame.get<double>()) == frame.get<double>())
            FailEvent(index, "\"frame\" is too large (" + frame.dump() + "; at most " +
                                 std::to_string(std::numeric_limits<int>::max()) + ")");
        if (!frame.is_number_integer()) FailEvent(index, "\"frame\" must be an integer, not " + Kind(frame));
        // Unsigned values are compared as unsigned, because one above the int64 range would turn
        // negative when read as int64: 9223372036854775808 would then be reported as negative
        // instead of too large.
        if (frame.is_number_unsigned() ? frame.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                       : frame.get<std::int64_t>() > std::numeric_limits<int>::max())
            FailEvent(index, "\"frame\" is too large");
        if (frame.get<std::int64_t>() < 0) FailEvent(index, "\"frame\" must not be negative");
        return frame.get<int>();
    }

    float ParseCoordinate(size_t index, const json& entry, const char* field) const
    {
        const json& value = Require(index, entry, field);
        if (!value.is_number()) FailEvent(index, std::string("\"") + field + "\" must be a number, not " + Kind(value));
        return value.get<float>();
    }

    // A misspelt field is reported but does not stop the load. The event's type plays no part in
    // the test, so "key" on a "down" event is neither read nor warned about.
    void WarnAboutUnknownFields(size_t index, const json& entry) const
    {
        for (const auto& [field, value] : entry.items()) {
            if (field != "frame" && field != "type" && field != "x" && field != "y" && field != "key" &&
                field != "finger")
                Log::Warning("{}: events[{}]: unknown field \"{}\" is ignored", _name, index, field);
        }
    }

    std::string _name;
};

}  // namespace

ScriptInputSource::ScriptInputSource(ScriptUnits units, std::vector<InputEvent> events, RecordedRun run,
                                     WorldToScreen worldToScreen)
    : _units(units), _events(std::move(events)), _run(std::move(run)), _worldToScreen(std::move(worldToScreen))
{}

// The inverse of ParseEventType, used by InputRecorder. The table has a row for each enumerator,
// so the last return is reached only by a value outside them.
const char* ScriptInputSource::TypeName(InputEventType type)
{
    for (const auto& entry : eventTypeNames) {
        if (entry.type == type) return entry.name;
    }
    return "move";
}

std::unique_ptr<ScriptInputSource> ScriptInputSource::LoadFile(const std::string& path, WorldToScreen worldToScreen)
{
    // A device or a pipe would be read for ever (or block): only plain files of a sane size.
    std::error_code error;
    // Given an error_code, the call reports failure there instead of throwing a filesystem_error,
    // so it can be rethrown as an InputScriptError with the path.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) throw InputScriptError(path + ": cannot open the input script: " + error.message());
    if (!std::filesystem::is_regular_file(status)) throw InputScriptError(path + ": the input script is not a file");
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A failed size query is not fatal, because the read loop below enforces the same limit.
    // Shifting by 20 bits turns bytes into megabytes for the message.
    if (!error && size > MaxScriptBytes)
        throw InputScriptError(path + ": the input script is larger than " + std::to_string(MaxScriptBytes >> 20) +
                               " MB");
    std::ifstream file(path, std::ios::binary);
    if (!file) throw InputScriptError(path + ": cannot open the input script: " + std::strerror(errno));
    std::string text;
    char chunk[65536];
    // The file may grow while it is read: the limit holds for what is read.
    while (text.size() <= MaxScriptBytes && file.read(chunk, sizeof chunk).gcount() > 0) {
        // The last block is usually short: read then sets the fail state, but gcount still holds
        // the bytes it got, so testing gcount keeps the tail. A file of 70000 bytes gives blocks
        // of 65536 and 4464, and then a count of 0 ends the loop.
        text.append(chunk, static_cast<std::size_t>(file.gcount()));
    }
    // Reaching the end sets only the eof and fail bits; bad means the reading itself broke, and a
    // partial text must not be parsed as if it were whole.
    if (file.bad()) throw InputScriptError(path + ": cannot read the input script");
    if (text.size() > MaxScriptBytes)
        throw InputScriptError(path + ": the input script is larger than " + std::to_string(MaxScriptBytes >> 20) +
                               " MB");
    return LoadString(text, path, std::move(worldToScreen));
}

std::unique_ptr<ScriptInputSource> ScriptInputSource::LoadString(std::string_view text, std::string_view name,
                                                                 WorldToScreen worldToScreen)
{
    const ScriptParser parser(name);
    // A script is three levels deep; the limit keeps hostile nesting off the stack.
    if (JsonNestingDepth(text) > MaxNesting)
        parser.Fail("nested more than " + std::to_string(MaxNesting) + " levels deep");
    json root;
    try {
        // parse_error has to be caught before its base class, as it carries the byte offset that
        // becomes a line and column. The base handler turns the library's other exceptions into an
        // InputScriptError too.
        root = json::parse(text);
    } catch (const json::parse_error& error) {
        throw InputScriptError(SyntaxErrorMessage(name, text, error));
    } catch (const json::exception& error) {
        // A number too large for a double ("1e400") is refused by the parser as well.
        parser.Fail(WithoutExceptionId(error.what()));
    }

    if (!root.is_object()) parser.Fail("the script must be an object with \"events\", not " + Kind(root));
    const ScriptUnits units = parser.ParseUnits(root);
    // Checked at load because Poll calls the conversion for each pointer event of a world script,
    // and an empty std::function would throw there in the middle of a run.
    if (units == ScriptUnits::World && !worldToScreen)
        parser.Fail("\"units\": \"world\" needs a world-to-screen conversion, and none was given");

    const auto eventsIt = root.find("events");
    if (eventsIt == root.end()) parser.Fail("missing field \"events\"");
    if (!eventsIt->is_array()) parser.Fail("\"events\" must be an array, not " + Kind(*eventsIt));

    std::vector<InputEvent> events;
    events.reserve(eventsIt->size());
    int previousFrame = 0;
    for (size_t i = 0; i < eventsIt->size(); ++i) {
        events.push_back(parser.ParseEvent(i, (*eventsIt)[i], previousFrame));
        previousFrame = events.back().frame;
    }
    RecordedRun run = parser.ParseRun(root);
    // Must list each top-level field read above; one left out would still be loaded but logged as
    // ignored.
    static constexpr std::array<const char*, 7> knownFields{"units", "events",      "seed",         "utc_start",
                                                            "scene", "preferences", "frame_seconds"};
    for (const auto& [field, value] : root.items()) {
        if (std::find(knownFields.begin(), knownFields.end(), field) == knownFields.end())
            Log::Warning("{}: unknown field \"{}\" is ignored", name, field);
    }
    return std::unique_ptr<ScriptInputSource>(
        new ScriptInputSource(units, std::move(events), std::move(run), std::move(worldToScreen)));
}

// Appends what is due and leaves the rest for later calls. Events of skipped frames are caught up:
// with events at 3, 3 and 5, Poll(4) appends the first two and Poll(5) the last.
void ScriptInputSource::Poll(int frame, std::vector<InputEvent>& out)
{
    while (_next < _events.size() && _events[_next].frame <= frame) {
        InputEvent event = _events[_next++];
        // World positions are converted on delivery, not at load, so they use what the conversion
        // gives at that moment. The stored event keeps its script units, as only the copy is
        // changed.
        if (_units == ScriptUnits::World && IsPointerEvent(event.type)) event.position = _worldToScreen(event.position);
        out.push_back(std::move(event));
    }
}

}  // namespace engine
