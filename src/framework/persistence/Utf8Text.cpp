/*
 * Walks UTF-8 text character by character and converts single UTF-16 code units to and from their
 * bytes. CharacterLength is the common base: counting, dropping and decoding rely on it, so
 * malformed bytes are treated by one rule throughout.
 */
#include "framework/persistence/Utf8Text.h"

namespace TeskWorks::Serialization {
namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Reads the length from the high bits of the lead byte alone: 0xE2 is 11100010, so 3.
// CharacterLength then checks that the continuation bytes are really there.
std::size_t ExpectedLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // a stray continuation or invalid byte
}

}  // namespace

std::size_t Utf8Text::CharacterLength(std::string_view text, std::size_t at)
{
    std::size_t length = ExpectedLength(static_cast<unsigned char>(text[at]));
    // A sequence cut off by the end of the text counts as a single byte; this test also keeps the
    // loop below inside the text.
    if (at + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) {
            return 1;
        }
    }
    return length;
}

std::size_t Utf8Text::CountCharacters(std::string_view text)
{
    std::size_t count = 0;
    // The step is at least 1, so the walk ends even on malformed bytes; 61 C3 A9 counts as 2.
    for (std::size_t at = 0; at < text.size(); at += CharacterLength(text, at)) {
        ++count;
    }
    return count;
}

std::string_view Utf8Text::DropCharacters(std::string_view text, std::size_t front, std::size_t back)
{
    std::size_t begin = 0;
    for (std::size_t i = 0; i < front && begin < text.size(); ++i) {
        begin += CharacterLength(text, begin);
    }
    // CharacterLength never reaches past the end, so begin is at most the size and substr cannot
    // throw.
    std::string_view rest = text.substr(begin);
    for (std::size_t i = 0; i < back && !rest.empty(); ++i) {
        // Walk back to the start of the last character.
        std::size_t start = rest.size() - 1;
        // Goes back three bytes at most, as a character has no more than four.
        while (start > 0 && rest.size() - start < 4 && IsContinuation(static_cast<unsigned char>(rest[start]))) {
            --start;
        }
        // The sequence found must end exactly where the text ends, else the last byte is a stray
        // and goes alone. For 41 80 the walk stops at 41, whose length 1 is not 2, so only 80 is
        // dropped.
        if (CharacterLength(rest, start) != rest.size() - start) {
            start = rest.size() - 1;
        }
        rest = rest.substr(0, start);
    }
    return rest;
}

std::string Utf8Text::EncodeCodeUnit(char16_t unit)
{
    std::string bytes;
    if (unit < 0x80) {
        bytes += static_cast<char>(unit);
    } else if (unit < 0x800) {
        bytes += static_cast<char>(0xC0 | (unit >> 6));
        bytes += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        // For example, 0x20AC gives E2 82 AC.
        bytes += static_cast<char>(0xE0 | (unit >> 12));
        bytes += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (unit & 0x3F));
    }
    return bytes;
}

std::optional<char16_t> Utf8Text::DecodeSingleCodeUnit(std::string_view text)
{
    if (text.empty() || CharacterLength(text, 0) != text.size()) {
        return std::nullopt;
    }
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    switch (text.size()) {
    case 1:
        // CharacterLength also returns 1 for a malformed byte, so that case has to be refused
        // here.
        if (byte(0) >= 0x80) return std::nullopt;
        return static_cast<char16_t>(byte(0));
    case 2: {
        // C1 81 gives 0x41, which a single byte already encodes, so the lower bound refuses it.
        char16_t unit = static_cast<char16_t>(((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F));
        if (unit < 0x80) return std::nullopt;  // overlong form
        return unit;
    }
    case 3: {
        // Surrogates are let through, so what EncodeCodeUnit writes for one, such as ED A0 80 for
        // 0xD800, decodes to the same unit.
        char16_t unit = static_cast<char16_t>(((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F));
        if (unit < 0x800) return std::nullopt;  // overlong form
        return unit;
    }
    default:
        return std::nullopt;  // outside the basic plane: two UTF-16 code units
    }
}

}  // namespace TeskWorks::Serialization
