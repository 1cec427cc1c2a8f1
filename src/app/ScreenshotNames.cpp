/*
 * Checks screenshot name patterns and expands them, with one reader of '%' conversions behind
 * both, so they agree on what a pattern means. The check belongs first: the expansion reports
 * nothing and copies a '%' it cannot read as an ordinary character.
 */
#include "app/ScreenshotNames.h"

#include <string>

namespace flingkeep {
namespace {
struct Conversion {
    std::size_t length = 0;  // characters of the conversion, 0 when `at` starts none
    bool zeroPad = false;
    // -1 marks "%%", which holds no number; 0 is a number without padding.
    int width = 0;
};

// Reads the conversion at pattern[at] == '%': "%%", "%d", "%5d", "%05d".
std::optional<Conversion> ReadConversion(const std::string& pattern, std::size_t at)
{
    std::size_t i = at + 1;
    if (i < pattern.size() && pattern[i] == '%') return Conversion{2, false, -1};
    Conversion c;
    if (i < pattern.size() && pattern[i] == '0') {
        c.zeroPad = true;
        ++i;
    }
    int digits = 0;
    // Two digits at most keep the width at 99 or less. A third digit is then found where the 'd'
    // must be, so "%123d" is refused.
    while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9' && digits < 2) {
        c.width = c.width * 10 + (pattern[i] - '0');
        ++i;
        ++digits;
    }
    if (i >= pattern.size() || pattern[i] != 'd') return std::nullopt;
    // For "%05d" starting at index 5, the 'd' is at index 8 and the length is 8 + 1 - 5 = 4.
    c.length = i + 1 - at;
    return c;
}
}  // namespace

std::optional<std::string> ScreenshotPatternProblem(const std::string& pattern, bool severalFrames)
{
    int numbers = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        const auto conversion = ReadConversion(pattern, i);
        if (!conversion) {
            return "\"" + pattern + "\": '%' must start %d, %05d or %% (the frame number or a percent sign)";
        }
        if (conversion->width >= 0) ++numbers;
        // The loop's own increment makes the last step. Skipping the whole conversion keeps the
        // second sign of "%%" from being read as the start of another one.
        i += conversion->length - 1;
    }
    if (numbers > 1) return "\"" + pattern + "\" holds the frame number more than once";
    if (severalFrames && numbers == 0) {
        return "several frames need a name pattern with the frame number, such as shot-%05d.png, not \"" + pattern +
               "\"";
    }
    return std::nullopt;
}

std::string ScreenshotFileName(const std::string& pattern, int frame)
{
    std::string name;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const auto conversion = pattern[i] == '%' ? ReadConversion(pattern, i) : std::nullopt;
        if (!conversion) {
            name += pattern[i];
            continue;
        }
        if (conversion->width < 0) {
            name += '%';
        } else {
            std::string number = std::to_string(frame);
            // Frame 42 under "%05d" gets three zeros and becomes 00042; a number longer than the
            // width is kept whole.
            if (static_cast<int>(number.size()) < conversion->width) {
                number.insert(0, static_cast<std::size_t>(conversion->width) - number.size(),
                              conversion->zeroPad ? '0' : ' ');
            }
            name += number;
        }
        i += conversion->length - 1;
    }
    return name;
}

}  // namespace flingkeep
