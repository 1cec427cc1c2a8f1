#pragma once
// The engine's JSON type: nlohmann's ordered_json, so records and content keep the field
// order they were written in.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {
using Json = nlohmann::ordered_json;

// The deepest nesting of arrays and objects in a JSON text (brackets outside strings), in
// one pass and without recursion: checked before parsing text from outside, since copying
// and walking a parsed value recurse once per level.
int JsonNestingDepth(std::string_view text);

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or cut sequences).
bool IsUtf8(std::string_view text);

// `text` with every byte that is not part of a well-formed UTF-8 sequence written as the
// four characters \xNN (a backslash already in the text stays as it is).
std::string Utf8Escaped(std::string_view text);

// The JSON text of `value` (nlohmann's dump with `indent`), never throwing on strings that
// are not UTF-8: such strings, keys included, are written through Utf8Escaped. Every text
// that may carry bytes from outside (file names, stored texts, log lines) is written
// through this.
std::string JsonText(const Json& value, int indent = -1);
}  // namespace engine
