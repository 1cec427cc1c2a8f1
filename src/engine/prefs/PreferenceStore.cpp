/*
 * Keeps preferences in a map in memory and records each change beside it, so a save hands the
 * database only what changed. The constructor fills the map from the file; reads then use the map
 * alone, while setters and deletes update both the map and the pending changes. A successful save
 * empties the pending changes and a failed one leaves them for a later try. Destruction saves
 * whatever is still pending.
 */
#include "engine/prefs/PreferenceStore.h"

#include "engine/prefs/PreferenceDatabase.h"
#include "engine/prefs/Preferences.h"

#include <utility>

namespace engine {

PreferenceStore::PreferenceStore(std::filesystem::path databaseFile) : _databaseFile(std::move(databaseFile))
{
    if (_databaseFile.empty()) {
        return;
    }
    _database = std::make_unique<PreferenceDatabase>(_databaseFile);
    _values = _database->LoadAll();
}

PreferenceStore::~PreferenceStore()
{
    Preferences::Forget(this);
    if (HasUnsavedChanges()) {
        SaveAtEnd();
    }
}

const PreferenceValue* PreferenceStore::Find(std::string_view key) const
{
    const auto it = _values.find(key);
    return it != _values.end() ? &it->second : nullptr;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    const PreferenceValue* value = Find(key);
    // std::get_if gives null for another kind and nothing is converted: a key holding the float
    // 2.0 read here returns defaultValue, not 2.
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    const PreferenceValue* value = Find(key);
    const float* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const PreferenceValue* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

void PreferenceStore::Set(std::string_view key, PreferenceValue value)
{
    // The value is copied here because the next line moves it away; swapping the two would store a
    // moved-from string.
    _values.insert_or_assign(std::string(key), value);
    _pending.entries.insert_or_assign(std::string(key), std::move(value));
}

void PreferenceStore::SetInt(std::string_view key, int value)
{
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value)
{
    Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value)
{
    Set(key, std::string(value));
}

bool PreferenceStore::HasKey(std::string_view key) const
{
    return Find(key) != nullptr;
}

std::optional<PreferenceKind> PreferenceStore::KindOf(std::string_view key) const
{
    const PreferenceValue* value = Find(key);
    // The engine:: prefix is needed, since this member's name hides the free function.
    return value ? std::optional<PreferenceKind>(engine::KindOf(*value)) : std::nullopt;
}

void PreferenceStore::DeleteKey(std::string_view key)
{
    if (const auto it = _values.find(key); it != _values.end()) {
        _values.erase(it);
    }
    // Recorded even for a key not in memory: the file may hold an entry that could not be read.
    _pending.entries.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll()
{
    _values.clear();
    // Earlier changes are covered by clearAll, which applies before the entries: setting a,
    // deleting all, then setting b leaves clearAll with b alone.
    _pending.entries.clear();
    _pending.clearAll = true;
}

bool PreferenceStore::Save()
{
    if (_database && !_database->Write(_pending)) {
        _saveFailed = true;
        _lastFailedSave = std::chrono::steady_clock::now();
        return false;
    }
    _saveFailed = false;
    _pending.Clear();
    return true;
}

bool PreferenceStore::SaveAtEnd()
{
    if (_database) _database->WaitForLocks();
    return Save();
}

void PreferenceStore::RetryFailedSave()
{
    if (!_saveFailed || !HasUnsavedChanges()) return;
    // After a failure at 10.0 s, a call at 10.4 s returns and one at 11.0 s saves; another failure
    // restarts the second.
    if (std::chrono::steady_clock::now() - _lastFailedSave < std::chrono::seconds(1)) return;
    Save();
}

bool PreferenceStore::IsPersistent() const
{
    return _database && _database->IsOpen();
}

}  // namespace engine
