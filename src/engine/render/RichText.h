#pragma once
// Rich-text tags in labels ("<b>", "</color>", "<color=#FF0000>", "<size=40>"): the text
// shown is the text without them.

#include <string>
#include <string_view>

namespace engine {

// `text` with every rich-text tag removed; other '<' characters stay.
std::string StripRichTextTags(std::string_view text);

}  // namespace engine
