#pragma once
// Utf8Text: character-level helpers over UTF-8 texts for the value codecs. A byte that
// does not start a well-formed sequence counts as one character of its own, so any
// byte string can be walked without failing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace TeskWorks::Serialization {

class Utf8Text {
public:
    // Bytes of the character that starts at `at` (1 to 4); `at` must be inside the text.
    static std::size_t CharacterLength(std::string_view text, std::size_t at);

    // Number of characters in the text.
    static std::size_t CountCharacters(std::string_view text);

    // The text without its first `front` and last `back` characters; the caller checks
    // that the text has at least front + back characters.
    static std::string_view DropCharacters(std::string_view text, std::size_t front, std::size_t back);

    // The UTF-8 bytes of one UTF-16 code unit (a lone surrogate keeps its 3-byte form).
    static std::string EncodeCodeUnit(char16_t unit);

    // The code unit of a text that is exactly one character of the basic plane;
    // nothing otherwise (empty, several characters, or one outside the basic plane).
    static std::optional<char16_t> DecodeSingleCodeUnit(std::string_view text);
};

}  // namespace TeskWorks::Serialization
