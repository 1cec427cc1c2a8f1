#pragma once
// The engine's JSON type: nlohmann's ordered_json, so records and content keep the field
// order they were written in.

#include <nlohmann/json.hpp>

#include <string_view>

namespace engine {
using Json = nlohmann::ordered_json;

// The deepest nesting of arrays and objects in a JSON text (brackets outside strings), in
// one pass and without recursion: checked before parsing text from outside, since copying
// and walking a parsed value recurse once per level.
int JsonNestingDepth(std::string_view text);
}  // namespace engine
