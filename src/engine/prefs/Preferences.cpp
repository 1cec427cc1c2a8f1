/*
 * Routes static preference calls to whichever store is current at the moment of the call. Two
 * non-owning pointers are consulted in order, the runtime's and then the installed one, with a
 * lazily built store in memory behind them. Nothing is cached between calls, so a switch takes
 * effect at the next one, and values are not carried from one store to another. A store being
 * destroyed clears itself from both pointers.
 */
#include "engine/prefs/Preferences.h"

#include "engine/prefs/PreferenceStore.h"

#include <filesystem>

namespace engine {
namespace {

// Trivially destructible, so stores destroyed during program exit can still check it.
constinit PreferenceStore* installedStore = nullptr;
// Each thread has its own copy, null at first, whereas installedStore is shared by the whole
// process.
constinit thread_local PreferenceStore* runtimeStore = nullptr;

PreferenceStore& Fallback()
{
    // Never destroyed: calls made while the program exits still find a store.
    static PreferenceStore* const fallback = new PreferenceStore(std::filesystem::path());
    // The empty path gives this store no database, so Save() on it returns true though its values
    // last only as long as the process.
    return *fallback;
}

}  // namespace

void Preferences::Use(PreferenceStore* store)
{
    installedStore = store;
}

void Preferences::UseForRuntime(PreferenceStore* store)
{
    runtimeStore = store;
}

PreferenceStore& Preferences::Current()
{
    if (runtimeStore != nullptr) return *runtimeStore;
    return installedStore != nullptr ? *installedStore : Fallback();
}

void Preferences::Forget(const PreferenceStore* store)
{
    if (installedStore == store) {
        installedStore = nullptr;
    }
    // Checked separately, as one store may fill both roles; clearing only one would leave
    // Current() a dangling pointer.
    if (runtimeStore == store) {
        runtimeStore = nullptr;
    }
}

int Preferences::GetInt(std::string_view key, int defaultValue)
{
    return Current().GetInt(key, defaultValue);
}
void Preferences::SetInt(std::string_view key, int value)
{
    Current().SetInt(key, value);
}
float Preferences::GetFloat(std::string_view key, float defaultValue)
{
    return Current().GetFloat(key, defaultValue);
}
void Preferences::SetFloat(std::string_view key, float value)
{
    Current().SetFloat(key, value);
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue)
{
    return Current().GetString(key, defaultValue);
}
void Preferences::SetString(std::string_view key, std::string_view value)
{
    Current().SetString(key, value);
}
bool Preferences::HasKey(std::string_view key)
{
    return Current().HasKey(key);
}
std::optional<PreferenceKind> Preferences::KindOf(std::string_view key)
{
    return Current().KindOf(key);
}
void Preferences::DeleteKey(std::string_view key)
{
    Current().DeleteKey(key);
}
void Preferences::DeleteAll()
{
    Current().DeleteAll();
}
bool Preferences::Save()
{
    return Current().Save();
}

}  // namespace engine
