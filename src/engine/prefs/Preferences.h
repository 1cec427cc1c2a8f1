#pragma once
// Preferences: the preference store as game code reaches it, by static calls.
//
// Every call forwards to the current store: the store of the current runtime
// (RuntimeSettings::preferences), else the one installed with Use() (tools and tests
// without a store of their own in the runtime), else a process-wide store in memory only,
// so calls never fail for want of a store. Main thread only.

#include "engine/prefs/PreferenceValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore;

class Preferences {
public:
    // Makes `store` the current store; the caller keeps ownership and must keep it alive
    // while installed (a store that is destroyed uninstalls itself). nullptr restores the
    // in-memory fallback.
    static void Use(PreferenceStore* store);
    // The current runtime's store (nullptr: it has none), set by the runtime as it becomes
    // current; it comes before the one installed with Use().
    static void UseForRuntime(PreferenceStore* store);
    // The store that calls go to now.
    static PreferenceStore& Current();

    // Forwarders to Current(); see PreferenceStore for their meaning.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static std::optional<PreferenceKind> KindOf(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes pending changes of the current store; true once a crash of the program cannot
    // lose them (see PreferenceStore::Save).
    static bool Save();

private:
    friend class PreferenceStore;
    // Called by a store being destroyed: if it is current, the fallback takes over.
    static void Forget(const PreferenceStore* store);
};

}  // namespace engine
