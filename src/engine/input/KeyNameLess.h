#pragma once
// KeyNameLess: orders key names without regard to letter case, so "escape" finds "Escape".

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

struct KeyNameLess {
    using is_transparent = void;

    // Case-insensitive lexicographic comparison of two key names.
    bool operator()(std::string_view a, std::string_view b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char l, char r) {
            return std::tolower(static_cast<unsigned char>(l)) < std::tolower(static_cast<unsigned char>(r));
        });
    }
};

}  // namespace engine
