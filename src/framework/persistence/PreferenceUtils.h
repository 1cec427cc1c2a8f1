#pragma once
// PreferenceUtils: conversions of preference entries from older forms.

#include <string_view>

namespace TeskWorks {

class PreferenceUtils {
public:
    // Moves an integer entry to a text entry under another key: the integer written with
    // 17 significant digits (its plain digits). A missing entry, or one holding -1, is
    // left alone. Does not flush the store.
    static void ConvertIntToDoubleString(std::string_view oldKey, std::string_view newKey);
};

}  // namespace TeskWorks
