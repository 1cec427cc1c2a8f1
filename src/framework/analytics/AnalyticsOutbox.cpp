/*
 * Stores analytics records in an SQLite table until their delivery is acknowledged. Open prepares
 * the schema and Load restores the install id, drop count and queue size; after that Add appends,
 * NextBatch marks the oldest rows with a batch id, and Acknowledge deletes the rows with that id.
 * The meta table holds the values that must survive a restart, while _size and _dropped mirror the
 * file in memory and have to be updated along with it.
 */
#include "framework/analytics/AnalyticsOutbox.h"

#include "engine/core/Log.h"
#include "engine/prefs/SqliteStatement.h"

#include <random>

namespace TeskWorks::Analytics {
namespace {
using engine::SqliteStatement;
}

std::string RandomInstallId()
{
    std::random_device device;
    static const char digits[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Each 32-bit word gives eight digits, lowest four bits first: 0x1234abcd is written as
        // "dcba4321". Four words make the 32 digits that Load expects.
        std::uint32_t word = device();
        for (int j = 0; j < 8; ++j, word >>= 4) id += digits[word & 15];
    }
    return id;
}

std::unique_ptr<AnalyticsOutbox> AnalyticsOutbox::Open(const std::filesystem::path& file, std::size_t capacity)
{
    std::error_code error;
    // A failure here is not reported on its own; if the directory is still absent, sqlite3_open
    // fails and logs the warning.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        engine::Log::Warning("analytics outbox {}: cannot be opened ({}); analytics are not delivered", file.string(),
                             db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite usually hands back a handle even when opening fails, and it has to be closed;
        // closing a null handle does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // From here the outbox owns the handle, so the early return below closes it through the
    // destructor.
    std::unique_ptr<AnalyticsOutbox> outbox(new AnalyticsOutbox(file, db, capacity));
    // Waits up to two seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(db, 2000);
    // WAL: a commit is one append, durable against a killed process.
    if (!outbox->Exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                      "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                      "CREATE TABLE IF NOT EXISTS outbox (seq INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL,"
                      "  record TEXT NOT NULL, batch TEXT);"
                      "CREATE INDEX IF NOT EXISTS outbox_by_batch ON outbox (batch);")) {
        return nullptr;
    }
    outbox->Load();
    return outbox;
}

// A capacity of 0 is raised to 1, so the trimming in Add cannot delete the record it has just
// inserted.
AnalyticsOutbox::AnalyticsOutbox(std::filesystem::path file, sqlite3* db, std::size_t capacity)
    : _file(std::move(file)), _db(db), _capacity(capacity < 1 ? 1 : capacity)
{}

AnalyticsOutbox::~AnalyticsOutbox() { sqlite3_close(_db); }

bool AnalyticsOutbox::Exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    engine::Log::Warning("analytics outbox {}: {}", _file.string(), error ? error : "unknown error");
    // The message is allocated by SQLite and must be released with its own function; null is
    // accepted.
    sqlite3_free(error);
    return false;
}

std::string AnalyticsOutbox::Meta(const char* key)
{
    SqliteStatement read(_db, "SELECT value FROM meta WHERE key = ?");
    read.BindText(1, key);
    return read.Step() == SQLITE_ROW ? read.ColumnText(0) : std::string();
}

void AnalyticsOutbox::SetMeta(const char* key, const std::string& value)
{
    SqliteStatement write(_db, "INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    write.BindText(1, key);
    write.BindText(2, value);
    write.Run();
}

void AnalyticsOutbox::Load()
{
    _installId = Meta("install_id");
    // A missing row reads as empty text, so this covers both a new file and a stored id of the
    // wrong length.
    if (_installId.size() != 32) {
        _installId = RandomInstallId();
        SetMeta("install_id", _installId);
    }
    const std::string dropped = Meta("dropped");
    _dropped = dropped.empty() ? 0 : std::stoll(dropped);
    SqliteStatement count(_db, "SELECT COUNT(*) FROM outbox");
    _size = count.Step() == SQLITE_ROW ? static_cast<std::size_t>(sqlite3_column_int64(count.Handle(), 0)) : 0;
}

bool AnalyticsOutbox::Add(const std::string& time, const std::string& record)
{
    // The insert, the trimming and the stored drop count commit together. _size and _dropped
    // change only after COMMIT succeeds, so a rolled back record leaves them as they were.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    SqliteStatement insert(_db, "INSERT INTO outbox (time, record) VALUES (?, ?)");
    insert.BindText(1, time);
    insert.BindText(2, record);
    if (!insert.Run()) {
        engine::Log::Warning("analytics outbox {}: a record could not be queued ({})", _file.string(), sqlite3_errmsg(_db));
        Exec("ROLLBACK");
        return false;
    }
    std::size_t size = _size + 1;
    std::int64_t droppedNow = 0;
    if (size > _capacity) {
        SqliteStatement drop(_db, "DELETE FROM outbox WHERE seq IN (SELECT seq FROM outbox ORDER BY seq LIMIT ?)");
        // With capacity 3 and 3 rows queued, size is 4 and one row goes. A file reopened with a
        // smaller capacity shrinks in one step: 10 rows and capacity 4 give 11 - 4 = 7 deletions.
        droppedNow = static_cast<std::int64_t>(size - _capacity);
        sqlite3_bind_int64(drop.Handle(), 1, droppedNow);
        drop.Run();
        SetMeta("dropped", std::to_string(_dropped + droppedNow));
        size = _capacity;
    }
    if (!Exec("COMMIT")) {
        Exec("ROLLBACK");
        return false;
    }
    _size = size;
    if (droppedNow > 0) {
        _dropped += droppedNow;
        engine::Log::Warning("analytics outbox full ({} records): dropped the oldest, {} dropped so far", _capacity, _dropped);
    }
    return true;
}

std::optional<AnalyticsOutbox::Batch> AnalyticsOutbox::NextBatch(std::size_t maxRecords, std::size_t maxBytes)
{
    Batch batch;
    {
        // A batch already formed comes first, even after a restart, because its id is stored in
        // the rows. The limits passed in then have no effect.
        SqliteStatement formed(_db, "SELECT batch FROM outbox WHERE batch IS NOT NULL ORDER BY seq LIMIT 1");
        if (formed.Step() == SQLITE_ROW) batch.id = formed.ColumnText(0);
    }
    if (batch.id.empty()) {
        // A new batch: the oldest records, marked with its id in one transaction.
        SqliteStatement oldest(_db, "SELECT seq, LENGTH(record) FROM outbox ORDER BY seq LIMIT ?");
        sqlite3_bind_int64(oldest.Handle(), 1, static_cast<std::int64_t>(maxRecords));
        std::int64_t last = 0;
        std::size_t bytes = 0, count = 0;
        while (oldest.Step() == SQLITE_ROW) {
            const auto length = static_cast<std::size_t>(sqlite3_column_int64(oldest.Handle(), 1));
            // The first record is taken whatever its length, so an oversized one cannot block the
            // queue. Each record taken adds 64 to its length: with maxBytes 1000 and records of
            // 500, the second would reach 564 + 500 = 1064 and is left for later.
            if (count > 0 && bytes + length > maxBytes) break;
            last = sqlite3_column_int64(oldest.Handle(), 0);
            bytes += length + 64;
            ++count;
        }
        if (count == 0) return std::nullopt;
        const std::string counter = Meta("next_batch");
        const std::int64_t number = counter.empty() ? 1 : std::stoll(counter);
        batch.id = _installId + "-" + std::to_string(number);
        if (!Exec("BEGIN IMMEDIATE")) return std::nullopt;
        // The counter advances in the same transaction that marks the rows, so a committed batch
        // number is not handed out again after a restart.
        SetMeta("next_batch", std::to_string(number + 1));
        // Rows up to the last one counted are marked; records added later have a higher seq and
        // stay out of this batch.
        SqliteStatement mark(_db, "UPDATE outbox SET batch = ? WHERE seq <= ? AND batch IS NULL");
        mark.BindText(1, batch.id);
        sqlite3_bind_int64(mark.Handle(), 2, last);
        mark.Run();
        if (!Exec("COMMIT")) {
            Exec("ROLLBACK");
            return std::nullopt;
        }
    }
    SqliteStatement rows(_db, "SELECT seq, time, record FROM outbox WHERE batch = ? ORDER BY seq");
    rows.BindText(1, batch.id);
    while (rows.Step() == SQLITE_ROW) {
        batch.entries.push_back({sqlite3_column_int64(rows.Handle(), 0), rows.ColumnText(1), rows.ColumnText(2)});
    }
    if (batch.entries.empty()) return std::nullopt;
    return batch;
}

void AnalyticsOutbox::Acknowledge(const std::string& batchId)
{
    SqliteStatement remove(_db, "DELETE FROM outbox WHERE batch = ?");
    remove.BindText(1, batchId);
    remove.Run();
    const auto removed = static_cast<std::size_t>(sqlite3_changes(_db));
    // _size is unsigned, so the result is held at 0 instead of wrapping round. An id that matches
    // no row removes nothing.
    _size = removed > _size ? 0 : _size - removed;
}

void AnalyticsOutbox::Clear()
{
    // The drop count and the next batch number stay in meta, so batch numbering continues under
    // the new install id.
    Exec("BEGIN IMMEDIATE; DELETE FROM outbox; DELETE FROM meta WHERE key = 'install_id'; COMMIT;");
    _size = 0;
    _installId = RandomInstallId();
    SetMeta("install_id", _installId);
}

}  // namespace TeskWorks::Analytics
