#pragma once
// RichTextReveal: the letter-by-letter text of a typewriter tween. Letters are UTF-8
// characters; rich-text tags such as <color=#fff> and </color> count as no letters and
// are never cut apart.

#include <string>
#include <string_view>

namespace engine {

class RichTextReveal {
public:
    // The number of letters of `text` (tags excluded when richText).
    static int LetterCount(std::string_view text, bool richText);
    // The text shown at progress t (0–1) of a tween from `from` to `to`: the first
    // round(t × letters of `to`) letters of `to` (with every tag before the next hidden
    // letter), followed by what remains of `from` after as many letters. At t = 1 the
    // result is `to` itself.
    static std::string At(std::string_view from, std::string_view to, float t, bool richText);
    // The first `letters` letters of `text` with the tags that come before the next
    // letter; all of `text` once `letters` reaches its letter count.
    static std::string Prefix(std::string_view text, int letters, bool richText);
    // What follows the first `letters` letters of `text` (tags right after them included).
    static std::string Suffix(std::string_view text, int letters, bool richText);
};

}  // namespace engine
