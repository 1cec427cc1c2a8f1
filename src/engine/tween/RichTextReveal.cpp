#include "engine/tween/RichTextReveal.h"

#include <cmath>

namespace engine {
namespace {
// The length in bytes of the UTF-8 character starting with `lead` (1 for stray bytes).
std::size_t Utf8Length(unsigned char lead)
{
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The length of the tag starting at `at`, or 0 if no tag starts there. A tag is "<",
// a name character or '/', anything but '<' and '>', then ">".
std::size_t TagLength(std::string_view text, std::size_t at)
{
    if (text[at] != '<' || at + 1 >= text.size()) return 0;
    const char first = text[at + 1];
    const bool nameStart =
        first == '/' || first == '#' || (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
    if (!nameStart) return 0;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '>') return i - at + 1;
        if (text[i] == '<') return 0;
    }
    return 0;
}

// Byte position just past the first `letters` letters, tags before the next letter
// included when `withFollowingTags`.
std::size_t PositionAfter(std::string_view text, int letters, bool richText, bool withFollowingTags)
{
    std::size_t at = 0;
    int seen = 0;
    while (at < text.size()) {
        if (richText) {
            if (const std::size_t tag = TagLength(text, at); tag > 0) {
                if (seen >= letters && !withFollowingTags) break;
                at += tag;
                continue;
            }
        }
        if (seen >= letters) break;
        at += Utf8Length(static_cast<unsigned char>(text[at]));
        ++seen;
    }
    return at > text.size() ? text.size() : at;
}
}  // namespace

int RichTextReveal::LetterCount(std::string_view text, bool richText)
{
    int count = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (richText) {
            if (const std::size_t tag = TagLength(text, at); tag > 0) {
                at += tag;
                continue;
            }
        }
        at += Utf8Length(static_cast<unsigned char>(text[at]));
        ++count;
    }
    return count;
}

std::string RichTextReveal::Prefix(std::string_view text, int letters, bool richText)
{
    return std::string(text.substr(0, PositionAfter(text, letters, richText, true)));
}

std::string RichTextReveal::Suffix(std::string_view text, int letters, bool richText)
{
    return std::string(text.substr(PositionAfter(text, letters, richText, false)));
}

std::string RichTextReveal::At(std::string_view from, std::string_view to, float t, bool richText)
{
    if (t >= 1.0f) return std::string(to);
    if (t < 0.0f) t = 0.0f;
    const int total = LetterCount(to, richText);
    const int shown = static_cast<int>(std::lround(static_cast<double>(t) * total));
    if (shown >= total) return std::string(to);
    std::string result = Prefix(to, shown, richText);
    if (!from.empty()) {
        const int fromLetters = LetterCount(from, richText);
        if (shown < fromLetters) result += Suffix(from, shown, richText);
    }
    return result;
}

}  // namespace engine
