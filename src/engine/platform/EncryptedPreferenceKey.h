#pragma once
// EncryptedPreferenceKey: the 32-byte key handed to the encrypted-preference facility at
// start-up, before the first scene loads. The key is a setting, never part of the code:
// the environment variable FLINGKEEP_PREFS_KEY holds it as 32 characters or as 64 hex
// digits. Without a usable setting a warning is logged and the facility has no key
// (nothing in the game stores through it). The key itself is never logged.

#include <cstddef>
#include <string>

namespace engine {

class EncryptedPreferenceKey {
public:
    static constexpr const char* kSetting = "FLINGKEEP_PREFS_KEY";
    static constexpr std::size_t kLength = 32;

    // Reads the setting and installs its key; returns whether a key is installed. A
    // malformed setting logs a warning naming the setting and leaves no key; an absent one
    // leaves no key and, with `reportAbsent`, logs an information line saying so.
    static bool LoadFromEnvironment(bool reportAbsent = true);
    // Installs a key given as 32 characters or 64 hex digits; false (no key) otherwise.
    static bool Install(const std::string& text);
    static bool HasKey();
    // The 32 key bytes, or an empty string without a key.
    static const std::string& Key();
    // Forgets the key (its bytes are overwritten).
    static void Clear();
};

}  // namespace engine
