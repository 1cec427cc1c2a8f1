/*
 * Moves one integer preference to a new key as number text.
 */
#include "framework/persistence/PreferenceUtils.h"

#include "engine/prefs/Preferences.h"
#include "framework/persistence/InvariantNumberText.h"

namespace TeskWorks {

void PreferenceUtils::ConvertIntToDoubleString(std::string_view oldKey, std::string_view newKey)
{
    int value = engine::Preferences::GetInt(oldKey, -1);
    if (value == -1) {
        return;
    }
    // Deleting before writing matters when both keys are equal: the other order would erase the
    // new text.
    engine::Preferences::DeleteKey(oldKey);
    engine::Preferences::SetString(newKey,
                                   Serialization::InvariantNumberText::FormatGeneral17(static_cast<double>(value)));
}

}  // namespace TeskWorks
