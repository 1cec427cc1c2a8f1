#pragma once
// PreferenceStore: ints, floats and strings under text keys, kept in a SQLite file.
//
// Reads and writes work on memory; Save() writes every change since the last save in one
// transaction and returns once a crash of the program can no longer lose it (it reaches
// storage at most half a second later, so a power cut loses at most that last span), so a
// crash loses only what was not saved and another reader never sees half a save. Destroying the store saves what is pending.
// Each key holds one value of one kind: reading it as another kind gives the default.
// Used from one thread (the main loop); not safe to share between threads.

#include "engine/prefs/PreferenceValue.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PreferenceDatabase;

class PreferenceStore {
public:
    // Opens or creates the database file (and its folders) and loads every entry. An empty
    // path makes a store in memory only. A damaged file is moved aside with a warning and
    // the store starts empty; a file that cannot be opened leaves the store in memory only
    // with an error line, and Save() then fails.
    explicit PreferenceStore(std::filesystem::path databaseFile);
    // Saves pending changes, and stops being the store of `Preferences` if it was.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The value under `key`, or `defaultValue` when the key is missing or holds another kind.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Stores a value under `key`, replacing whatever the key held (of any kind).
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    // Every entry, by key (what a save would leave in the file).
    const PreferenceMap& Values() const { return _values; }
    // True if the key holds a value of any kind.
    bool HasKey(std::string_view key) const;
    // The kind of value the key holds, or nullopt when it holds none.
    std::optional<PreferenceKind> KindOf(std::string_view key) const;
    // Removes one key / every key; the file follows at the next Save().
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changes since the last save in one transaction. True once a crash of the
    // program cannot lose them (always for a store in memory only); false with an error line when they could not be
    // written, in which case they stay pending for the next Save().
    bool Save();

    // The last save of a run: as Save(), but waits a moment for a lock another program
    // holds (a save during play never waits: it fails, and RetryFailedSave tries again).
    bool SaveAtEnd();
    // Saves again when the last Save() failed and changes are pending, at most once a
    // second; called every frame, it costs nothing while saves succeed.
    void RetryFailedSave();

    // True when changes were made since the last successful Save().
    bool HasUnsavedChanges() const { return !_pending.IsEmpty(); }
    // True when the store is backed by an open database file.
    bool IsPersistent() const;
    // The file given at construction (empty for a store in memory only).
    const std::filesystem::path& DatabaseFile() const { return _databaseFile; }

private:
    const PreferenceValue* Find(std::string_view key) const;
    void Set(std::string_view key, PreferenceValue value);

    std::filesystem::path _databaseFile;
    bool _saveFailed = false;
    std::chrono::steady_clock::time_point _lastFailedSave;
    std::unique_ptr<PreferenceDatabase> _database;
    PreferenceMap _values;
    PreferenceChanges _pending;
};

}  // namespace engine
