/*
 * Removes rich-text tags in one pass: StripRichTextTags copies characters and skips whatever
 * TagLength recognises as a tag by its form, without checking names against a list.
 */
#include "engine/render/RichText.h"

#include <cctype>

namespace engine {

namespace {

// Length of the tag starting at text[i] ('<'), or 0 when it is not a tag.
std::size_t TagLength(std::string_view text, std::size_t i)
{
    std::size_t j = i + 1;
    if (j < text.size() && text[j] == '/') ++j;
    const std::size_t nameStart = j;
    while (j < text.size() && (std::isalpha(static_cast<unsigned char>(text[j])) != 0 || text[j] == '-')) ++j;
    // At least one letter or '-' must follow, so "< b" and "</>" stay as text.
    if (j == nameStart) return 0;
    if (j < text.size() && text[j] == '=') {
        while (j < text.size() && text[j] != '>' && text[j] != '<' && text[j] != '\n') ++j;
    }
    // For "<b>" at i = 0, j stops at 2 and the length is 3.
    if (j < text.size() && text[j] == '>') return j - i + 1;
    return 0;
}

}  // namespace

std::string StripRichTextTags(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            if (const std::size_t length = TagLength(text, i); length > 0) {
                i += length;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

}  // namespace engine
