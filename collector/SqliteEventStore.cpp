/*
 * Keeps batches in SQLite and answers the dashboard's counts from roll-up tables. The constructor
 * opens the file, sets the journal mode and runs the migrations; after that each public call on
 * the store takes the mutex, because all of them share one connection. Ingest writes a batch, its
 * records and the roll-ups in one transaction, and Summary reads those roll-ups back. Exec and
 * Migrate take no lock themselves: they run inside the constructor or under a caller's lock, and
 * the mutex is not recursive.
 */
#include "SqliteEventStore.h"

#include "Refusal.h"
#include "engine/prefs/SqliteStatement.h"

namespace collector {
namespace {
using engine::SqliteStatement;

// Each step takes the schema from version i to i + 1. Steps are only ever added.
const char* const kMigrations[] = {
    // 1: batches and their records.
    "CREATE TABLE batches (batch_id TEXT PRIMARY KEY, install_id TEXT NOT NULL, build TEXT NOT NULL,"
    "  received INTEGER NOT NULL, records INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE events (install_id TEXT NOT NULL, seq INTEGER NOT NULL, batch_id TEXT NOT NULL,"
    "  build TEXT NOT NULL, time INTEGER NOT NULL, day INTEGER NOT NULL, user_data INTEGER NOT NULL,"
    "  name TEXT NOT NULL, level INTEGER NOT NULL, detail TEXT NOT NULL, value REAL NOT NULL,"
    "  record TEXT NOT NULL, PRIMARY KEY (install_id, seq));"
    "CREATE INDEX events_by_day ON events (day);",
    // 2: roll-ups for the dashboard, filled from the records already kept.
    "CREATE TABLE daily_counts (day INTEGER NOT NULL, name TEXT NOT NULL, level INTEGER NOT NULL,"
    "  detail TEXT NOT NULL, n INTEGER NOT NULL, total REAL NOT NULL,"
    "  PRIMARY KEY (day, name, level, detail)) WITHOUT ROWID;"
    "CREATE TABLE install_days (install_id TEXT NOT NULL, day INTEGER NOT NULL,"
    "  PRIMARY KEY (install_id, day)) WITHOUT ROWID;"
    "CREATE INDEX install_days_by_day ON install_days (day, install_id);"
    "INSERT INTO daily_counts SELECT day, name, level, detail, COUNT(*), SUM(value) FROM events"
    "  WHERE user_data = 0 GROUP BY day, name, level, detail;"
    "INSERT INTO install_days SELECT DISTINCT install_id, day FROM events;",
};
// The newest version is the number of steps, so appending a step raises it. The order must stay,
// since a file's version says how many steps it has already had.
constexpr int kLatest = static_cast<int>(sizeof kMigrations / sizeof kMigrations[0]);

std::int64_t Int(const SqliteStatement& statement, int column)
{
    return sqlite3_column_int64(statement.Handle(), column);
}
}  // namespace

int SqliteEventStore::LatestSchemaVersion() { return kLatest; }

// A constructor that throws never gets its destructor run, so both failure paths here close the
// connection themselves.
SqliteEventStore::SqliteEventStore(const std::filesystem::path& file, bool syncEachBatch) : _file(file)
{
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    if (sqlite3_open(file.c_str(), &_db) != SQLITE_OK) {
        // sqlite3_open hands back a handle even on most failures; it carries the error text and
        // still has to be closed. It is null only when memory ran out, and closing null does
        // nothing.
        const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        _db = nullptr;
        throw StoreError("cannot open " + file.string() + ": " + message);
    }
    // Waits up to 5000 ms for a lock held by another connection to the file before a statement
    // fails as busy.
    sqlite3_busy_timeout(_db, 5000);
    try {
        // These must run before Migrate opens its transaction, because SQLite does not change the
        // journal mode or the sync level inside one. In WAL mode FULL syncs the log at each
        // commit, while NORMAL leaves that to checkpoints.
        Exec(syncEachBatch ? "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                           : "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
        Migrate(kLatest);
    } catch (...) {
        sqlite3_close(_db);
        _db = nullptr;
        throw;
    }
}

SqliteEventStore::~SqliteEventStore() { sqlite3_close(_db); }

// Runs steps from 0 whatever the file holds, so it is meant for a new file, and `version` must not
// exceed kLatest, the length of the step list. With version 1 only the batch and event tables are
// made, with no roll-ups.
void SqliteEventStore::CreateAtVersion(const std::filesystem::path& file, int version)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    for (int step = 0; step < version; ++step) {
        sqlite3_exec(db, kMigrations[step], nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(version)).c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Runs one or more statements separated by semicolons and turns a failure into a StoreError naming
// the file. SQLite allocates the error text, so it is copied before being freed.
void SqliteEventStore::Exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw StoreError(_file.string() + ": " + message);
    }
}

int SqliteEventStore::SchemaVersion()
{
    std::lock_guard lock(_mutex);
    SqliteStatement statement(_db, "PRAGMA user_version");
    return statement.Step() == SQLITE_ROW ? static_cast<int>(Int(statement, 0)) : 0;
}

// Brings the file from its own version up to the target in a single transaction. user_version is
// rolled back along with the tables, so a failed step leaves the file at its old version with its
// old schema.
void SqliteEventStore::Migrate(int targetVersion)
{
    // IMMEDIATE takes the write lock before the version is read; otherwise two processes opening
    // the same file could both see the old version and both run the steps.
    Exec("BEGIN IMMEDIATE");
    try {
        SqliteStatement read(_db, "PRAGMA user_version");
        const int version = read.Step() == SQLITE_ROW ? static_cast<int>(Int(read, 0)) : 0;
        if (version > kLatest) {
            throw StoreError(_file.string() + " has schema version " + std::to_string(version) +
                             ", newer than this collector's " + std::to_string(kLatest) + "; use a newer collector");
        }
        // A new file reports version 0 and gets every step. A file at version 1 with target 2 runs
        // only kMigrations[1], then is marked 2; one already at the target runs none.
        for (int step = version; step < targetVersion; ++step) Exec(kMigrations[step]);
        if (version < targetVersion) Exec(("PRAGMA user_version = " + std::to_string(targetVersion)).c_str());
        Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Stores a batch whole or not at all: any failure after BEGIN ends in the rollback below and is
// thrown on to the caller.
EventStore::Outcome SqliteEventStore::Ingest(const IngestBatch& batch)
{
    std::lock_guard lock(_mutex);
    Exec("BEGIN IMMEDIATE");
    try {
        SqliteStatement insertBatch(_db,
                                    "INSERT OR IGNORE INTO batches (batch_id, install_id, build, received, records)"
                                    " VALUES (?, ?, ?, strftime('%s', 'now'), ?)");
        insertBatch.BindText(1, batch.batchId);
        insertBatch.BindText(2, batch.installId);
        insertBatch.BindText(3, batch.build);
        sqlite3_bind_int64(insertBatch.Handle(), 4, static_cast<std::int64_t>(batch.events.size()));
        if (!insertBatch.Run()) throw StoreError(sqlite3_errmsg(_db));
        // The primary key on batch_id makes the insert a no-op for a known id, and zero changed
        // rows reveals it. An empty batch still leaves its row, so its id is remembered too.
        if (sqlite3_changes(_db) == 0) {
            Exec("ROLLBACK");
            return Outcome::Duplicate;
        }
        SqliteStatement insertEvent(_db,
                                    "INSERT OR IGNORE INTO events (install_id, seq, batch_id, build, time, day,"
                                    " user_data, name, level, detail, value, record)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // The first record of a day, name, level and detail inserts a row with n = 1; later ones
        // add to it. Two fails on one level with the same cause, lasting 30 and 45, end as n = 2,
        // total = 75.
        SqliteStatement count(_db,
                              "INSERT INTO daily_counts (day, name, level, detail, n, total) VALUES (?, ?, ?, ?, 1, ?)"
                              " ON CONFLICT (day, name, level, detail) DO UPDATE SET n = n + 1,"
                              " total = total + excluded.total");
        SqliteStatement seen(_db, "INSERT OR IGNORE INTO install_days (install_id, day) VALUES (?, ?)");
        for (const IngestEvent& event : batch.events) {
            sqlite3_stmt* e = insertEvent.Handle();
            insertEvent.BindText(1, batch.installId);
            sqlite3_bind_int64(e, 2, event.seq);
            insertEvent.BindText(3, batch.batchId);
            insertEvent.BindText(4, batch.build);
            sqlite3_bind_int64(e, 5, event.time);
            sqlite3_bind_int(e, 6, event.day);
            sqlite3_bind_int(e, 7, event.isUserData ? 1 : 0);
            insertEvent.BindText(8, event.name);
            sqlite3_bind_int(e, 9, event.level);
            insertEvent.BindText(10, event.detail);
            sqlite3_bind_double(e, 11, event.value);
            insertEvent.BindText(12, event.record);
            if (!insertEvent.Run()) throw StoreError(sqlite3_errmsg(_db));
            // A record already kept under another batch id counts once.
            if (sqlite3_changes(_db) == 0) continue;
            // User data stays out of the counts but still marks the install as seen below. Step 2
            // of the migrations fills the roll-ups by the same rule, and the two must agree, or a
            // migrated file would count differently from a fresh one.
            if (!event.isUserData) {
                sqlite3_bind_int(count.Handle(), 1, event.day);
                count.BindText(2, event.name);
                sqlite3_bind_int(count.Handle(), 3, event.level);
                count.BindText(4, event.detail);
                sqlite3_bind_double(count.Handle(), 5, event.value);
                if (!count.Run()) throw StoreError(sqlite3_errmsg(_db));
            }
            seen.BindText(1, batch.installId);
            sqlite3_bind_int(seen.Handle(), 2, event.day);
            if (!seen.Run()) throw StoreError(sqlite3_errmsg(_db));
        }
        Exec("COMMIT");
        return Outcome::Stored;
    } catch (...) {
        // The result is ignored on purpose: SQLite may have ended the transaction already, and the
        // first error is the one to report.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// The lock is held across all the queries, so no Ingest through this object can fall between them
// and the parts of the summary fit together.
StoreSummary SqliteEventStore::Summary()
{
    std::lock_guard lock(_mutex);
    StoreSummary summary;
    {
        SqliteStatement rows(_db, "SELECT day, name, level, detail, n, total FROM daily_counts");
        while (rows.Step() == SQLITE_ROW) {
            summary.counts.push_back({static_cast<int>(Int(rows, 0)), rows.ColumnText(1), static_cast<int>(Int(rows, 2)),
                                      rows.ColumnText(3), Int(rows, 4), sqlite3_column_double(rows.Handle(), 5)});
        }
    }
    {
        // An install's cohort is the first day it was seen, d0. EXISTS yields 1 or 0, so SUM
        // counts the installs seen on exactly d0 + 1 or d0 + 7: one seen on days 100, 102 and 107
        // counts for day 7 but not for day 1.
        SqliteStatement rows(_db,
                             "WITH first AS (SELECT install_id, MIN(day) AS d0 FROM install_days GROUP BY install_id)"
                             " SELECT f.d0, COUNT(*),"
                             " SUM(EXISTS (SELECT 1 FROM install_days x WHERE x.install_id = f.install_id"
                             "   AND x.day = f.d0 + 1)),"
                             " SUM(EXISTS (SELECT 1 FROM install_days x WHERE x.install_id = f.install_id"
                             "   AND x.day = f.d0 + 7))"
                             " FROM first f GROUP BY f.d0 ORDER BY f.d0");
        while (rows.Step() == SQLITE_ROW) {
            summary.cohorts.push_back({static_cast<int>(Int(rows, 0)), Int(rows, 1), Int(rows, 2), Int(rows, 3)});
        }
    }
    {
        // The table holds one row per install and day, so COUNT(*) is the number of different
        // installs.
        SqliteStatement rows(_db, "SELECT day, COUNT(*) FROM install_days GROUP BY day ORDER BY day");
        while (rows.Step() == SQLITE_ROW) summary.active.push_back({static_cast<int>(Int(rows, 0)), Int(rows, 1)});
    }
    {
        SqliteStatement rows(_db, "SELECT (SELECT COUNT(*) FROM events),"
                                  " (SELECT COUNT(DISTINCT install_id) FROM install_days)");
        if (rows.Step() == SQLITE_ROW) {
            summary.records = Int(rows, 0);
            summary.installs = Int(rows, 1);
        }
    }
    return summary;
}

std::vector<std::pair<std::int64_t, std::string>> SqliteEventStore::InstallRecords(const std::string& installId)
{
    std::lock_guard lock(_mutex);
    std::vector<std::pair<std::int64_t, std::string>> records;
    // The primary key (install_id, seq) serves both the filter and the order. An unknown install
    // gives an empty list.
    SqliteStatement rows(_db, "SELECT seq, record FROM events WHERE install_id = ? ORDER BY seq");
    rows.BindText(1, installId);
    while (rows.Step() == SQLITE_ROW) records.emplace_back(Int(rows, 0), rows.ColumnText(1));
    return records;
}

}  // namespace collector
