#pragma once
// Reads what a finished run stored in its data directory's preferences.db.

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

}  // namespace gametest
