#include "engine/core/Json.h"

#include <algorithm>

namespace engine {

int JsonNestingDepth(std::string_view text)
{
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace engine

namespace engine {
namespace {

// Bytes of the well-formed UTF-8 sequence at the start of `text`, or 0 when there is none
// (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
std::size_t WellFormedLength(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

// A copy of `value` with every string and key made UTF-8. Our own records are shallow;
// content from outside has its nesting checked before it is parsed.
Json WithUtf8Strings(const Json& value)
{
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        return IsUtf8(text) ? value : Json(Utf8Escaped(text));
    }
    if (value.is_array()) {
        Json copy = Json::array();
        for (const Json& item : value) copy.push_back(WithUtf8Strings(item));
        return copy;
    }
    if (value.is_object()) {
        Json copy = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) copy[Utf8Escaped(it.key())] = WithUtf8Strings(*it);
        return copy;
    }
    return value;
}

}  // namespace

bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = WellFormedLength(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string Utf8Escaped(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = WellFormedLength(text.substr(i));
        if (length > 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        const auto bad = static_cast<unsigned char>(text[i++]);
        out += "\\x";
        out += Hex[bad >> 4];
        out += Hex[bad & 0xF];
    }
    return out;
}

std::string JsonText(const Json& value, int indent)
{
    try {
        return value.dump(indent);
    } catch (const Json::type_error&) {
        // Only strings that are not UTF-8 make dump throw: write them escaped.
        return WithUtf8Strings(value).dump(indent, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace engine
