#pragma once
// NameChecks: the names that come from outside (a scene on the command line or in an input
// script, the type and method of --invoke), checked character by character with a length
// limit, in time and stack that do not grow with the text.

#include <cstddef>
#include <string>
#include <string_view>

namespace flingkeep {

// The longest name taken: longer ones name no file or class of the game.
constexpr std::size_t kMaxNameLength = 200;

// Why `name` is not a scene name (letters, digits, '_' and '-', 1 to kMaxNameLength of
// them); "" when it is. The text says what it expected, without repeating a long name.
std::string SceneNameProblem(std::string_view name);

// True when `name` is an identifier: a letter or '_', then letters, digits and '_', at most
// kMaxNameLength in all.
bool IsIdentifier(std::string_view name);

// `text` as shown in a message: whole when short, else its start and its length.
std::string Abbreviated(std::string_view text);

}  // namespace flingkeep
