#pragma once
// PreferenceDatabase: the SQLite file behind a PreferenceStore.
//
// One table, `preferences(key TEXT PRIMARY KEY, kind INTEGER, value)`, schema version 1
// in `PRAGMA user_version`. The file runs in WAL mode with synchronous=FULL: a write is
// one transaction, synced to the log before Write() returns, and readers on other
// connections see either all of it or none of it. Keys and values go through bound
// parameters only. Floats are stored as REAL (a float widens to a double exactly, so it
// reads back bit for bit); NaN, which SQLite cannot store as REAL, is stored as NULL.
//
// Opening never fails loudly: a file that is not a database, fails `PRAGMA quick_check`
// or has another schema is moved aside to `<name>.damaged-<UTC time>` with one warning
// line and a fresh file takes its place; a file that cannot be opened or created leaves
// the database closed with one error line (IsOpen() false, every Write() fails).

#include "engine/prefs/PreferenceValue.h"

#include <filesystem>
#include <string>

struct sqlite3;

namespace engine {

class PreferenceDatabase {
public:
    // Opens `file` or creates it (with its parent directories). Check IsOpen() afterwards.
    explicit PreferenceDatabase(std::filesystem::path file);
    ~PreferenceDatabase();
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    // True when the file is open for reading and writing.
    bool IsOpen() const { return _db != nullptr; }
    const std::filesystem::path& File() const { return _file; }

    // Every stored entry. A row that does not hold a value of its kind is skipped with a
    // warning that names its key; it stays in the file until it is overwritten or deleted.
    PreferenceMap LoadAll();

    // Applies `changes` in one transaction, durable when this returns true. On failure
    // nothing is applied, an error line names the file and the cause, and false returns.
    bool Write(const PreferenceChanges& changes);

private:
    enum class Health { Fresh, Valid, Damaged, Unavailable };

    bool Open();
    void Close();
    Health Inspect(std::string& reason);
    bool Prepare(Health health);
    bool CreateSchema();
    bool Execute(const char* sql);
    bool MoveAside(std::filesystem::path& movedTo, std::string& reason);
    std::string LastError() const;

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
};

}  // namespace engine
