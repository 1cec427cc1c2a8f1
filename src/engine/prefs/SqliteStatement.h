#pragma once
// SqliteStatement: a prepared SQLite statement, finalized when it goes out of scope.
//
// Values reach SQL only through the Bind calls (bound parameters), never through the text.

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace engine {

class SqliteStatement {
public:
    // Prepares `sql` on `db`; check IsReady() before use.
    SqliteStatement(sqlite3* db, const char* sql) { _rc = sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr); }
    ~SqliteStatement() { sqlite3_finalize(_stmt); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // SQLITE_OK when the statement was prepared, else the error code of preparing it.
    int PrepareResult() const { return _rc; }
    // True when the statement can be bound and stepped.
    bool IsReady() const { return _rc == SQLITE_OK && _stmt != nullptr; }
    // The raw statement, for the sqlite3_bind_* / sqlite3_column_* calls; owned by this.
    sqlite3_stmt* Handle() const { return _stmt; }

    // One sqlite3_step(): SQLITE_ROW while rows come, then SQLITE_DONE or an error code.
    int Step() { return sqlite3_step(_stmt); }
    // Steps once to the end and makes the statement ready for new bindings.
    bool Run()
    {
        const int rc = sqlite3_step(_stmt);
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
        return rc == SQLITE_DONE;
    }

    // Binds `text` (copied, any bytes including NUL) to parameter `index` (from 1).
    void BindText(int index, std::string_view text)
    {
        sqlite3_bind_text64(_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    // The current row's column as text, all of its bytes; empty for NULL.
    std::string ColumnText(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        const int bytes = sqlite3_column_bytes(_stmt, column);
        return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
    }

private:
    sqlite3_stmt* _stmt = nullptr;
    int _rc = SQLITE_OK;
};

}  // namespace engine
