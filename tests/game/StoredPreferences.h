#pragma once
// Reads what a finished run stored in its data directory's preferences.db, and changes a
// stored text between runs (to damage it).

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace gametest {

// The stored value under `key` as text, or `fallback` when it is absent.
inline std::string StoredText(const std::filesystem::path& data, const char* key, const std::string& fallback = "")
{
    sqlite3* db = nullptr;
    std::string value = fallback;
    if (sqlite3_open_v2((data / "preferences.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &statement, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key, -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            }
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// Replaces the stored text under `key` (which a run stored before); true when changed.
inline bool ReplaceStoredText(const std::filesystem::path& data, const char* key, const std::string& text)
{
    sqlite3* db = nullptr;
    bool changed = false;
    if (sqlite3_open_v2((data / "preferences.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "UPDATE preferences SET value = ?2 WHERE key = ?1", -1, &statement, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(statement, 2, text.c_str(), -1, SQLITE_TRANSIENT);
            changed = sqlite3_step(statement) == SQLITE_DONE && sqlite3_changes(db) == 1;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return changed;
}

}  // namespace gametest
