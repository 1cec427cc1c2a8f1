/*
 * Characters are compared against fixed ASCII ranges, so the locale has no say in the result, and
 * a refused scene name is quoted through Abbreviated to keep the message short.
 */
#include "app/NameChecks.h"

#include <algorithm>

namespace flingkeep {
namespace {

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::string Abbreviated(std::string_view text)
{
    constexpr std::size_t shown = 40;
    // A text of 40 characters comes back whole; one of 41 becomes its first 40 and "... (41
    // characters)".
    if (text.size() <= shown) return std::string(text);
    return std::string(text.substr(0, shown)) + "... (" + std::to_string(text.size()) + " characters)";
}

std::string SceneNameProblem(std::string_view name)
{
    const auto plain = [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '-'; };
    if (!name.empty() && name.size() <= kMaxNameLength && std::all_of(name.begin(), name.end(), plain)) return {};
    return "\"" + Abbreviated(name) + "\" is not a scene name (1 to " + std::to_string(kMaxNameLength) +
           " letters, digits, '_' and '-')";
}

bool IsIdentifier(std::string_view name)
{
    // The empty test has to come before front(), which is undefined on an empty view.
    if (name.empty() || name.size() > kMaxNameLength || IsAsciiDigit(name.front())) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; });
}

}  // namespace flingkeep
