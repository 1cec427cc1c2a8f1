// PreferenceDatabase: the SQLite file behind the preference store. Sections, in file order:
//   helpers               schema text, file names, reading one stored value
//   opening               folder, open and close, health check, moving a damaged file aside
//   reading and writing   LoadAll, and Write in one durable transaction

#include "engine/prefs/PreferenceDatabase.h"

#include "engine/core/Log.h"
#include "engine/core/UtcTime.h"
#include "engine/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr int SchemaVersion = 1;

constexpr const char* CreateTableSql = "CREATE TABLE IF NOT EXISTS preferences ("
                                       "key TEXT PRIMARY KEY NOT NULL, "
                                       "kind INTEGER NOT NULL, "
                                       "value)";

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix)
{
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

// The files SQLite keeps next to a database; they belong to it and move with it.
constexpr std::string_view CompanionSuffixes[] = {"-wal", "-journal", "-shm"};

const char* StorageClassName(int type)
{
    switch (type) {
    case SQLITE_INTEGER:
        return "an integer";
    case SQLITE_FLOAT:
        return "a real";
    case SQLITE_TEXT:
        return "a text";
    case SQLITE_BLOB:
        return "a blob";
    default:
        return "NULL";
    }
}

// Reads the value of the current row of `SELECT key, kind, value`; nullopt with `problem`
// set when the row does not hold a value of its kind.
std::optional<PreferenceValue> ReadValue(const SqliteStatement& row, std::string& problem)
{
    sqlite3_stmt* stmt = row.Handle();
    if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) {
        problem = fmt::format("its kind is {}", StorageClassName(sqlite3_column_type(stmt, 1)));
        return std::nullopt;
    }
    const sqlite3_int64 kind = sqlite3_column_int64(stmt, 1);
    const int type = sqlite3_column_type(stmt, 2);
    switch (kind) {
    case static_cast<int>(PreferenceKind::Int): {
        const sqlite3_int64 value = sqlite3_column_int64(stmt, 2);
        if (type != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
            problem = type == SQLITE_INTEGER ? fmt::format("the int {} is out of range", value)
                                             : fmt::format("an int entry holds {}", StorageClassName(type));
            return std::nullopt;
        }
        return PreferenceValue(static_cast<int>(value));
    }
    case static_cast<int>(PreferenceKind::Float): {
        if (type == SQLITE_NULL) {
            return PreferenceValue(std::numeric_limits<float>::quiet_NaN());
        }
        const double value = sqlite3_column_double(stmt, 2);
        if ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) || (std::isfinite(value) && std::fabs(value) > FLT_MAX)) {
            problem = type == SQLITE_FLOAT || type == SQLITE_INTEGER
                          ? fmt::format("the float {} is out of range", value)
                          : fmt::format("a float entry holds {}", StorageClassName(type));
            return std::nullopt;
        }
        return PreferenceValue(static_cast<float>(value));
    }
    case static_cast<int>(PreferenceKind::String):
        if (type != SQLITE_TEXT) {
            problem = fmt::format("a string entry holds {}", StorageClassName(type));
            return std::nullopt;
        }
        return PreferenceValue(row.ColumnText(2));
    default:
        problem = fmt::format("unknown kind {}", kind);
        return std::nullopt;
    }
}

}  // namespace

// ---- opening ------------------------------------------------------------------------------

PreferenceDatabase::PreferenceDatabase(std::filesystem::path file) : _file(std::move(file))
{
    const std::string name = _file.string();
    const std::filesystem::path folder = _file.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            Log::Error("Preferences: cannot create the folder {} ({}); preferences are kept in "
                       "memory only and will not be saved",
                       folder.string(), error.message());
            return;
        }
    }
    if (!Open()) {
        Log::Error("Preferences: cannot open {} ({}); preferences are kept in memory only and "
                   "will not be saved",
                   name, LastError());
        Close();
        return;
    }

    std::string reason;
    Health health = Inspect(reason);
    if (health == Health::Damaged) {
        Close();
        std::filesystem::path movedTo;
        std::string moveError;
        if (!MoveAside(movedTo, moveError)) {
            Log::Error("Preferences: {} is damaged ({}) and cannot be moved aside ({}); "
                       "preferences are kept in memory only and will not be saved",
                       name, reason, moveError);
            return;
        }
        Log::Warning("Preferences: {} is damaged ({}); moved it to {} and started with empty "
                     "preferences",
                     name, reason, movedTo.string());
        const bool opened = Open();
        if (opened) {
            health = Inspect(reason);
        }
        if (!opened || health == Health::Damaged) {
            Log::Error("Preferences: cannot start a new file at {} ({}); preferences are kept in "
                       "memory only and will not be saved",
                       name, opened ? reason : LastError());
            Close();
            return;
        }
    }
    if (health == Health::Unavailable) {
        Log::Error("Preferences: cannot read {} ({}); preferences are kept in memory only and "
                   "will not be saved",
                   name, reason);
        Close();
        return;
    }
    if (!Prepare(health)) {
        Log::Error("Preferences: cannot set up {} ({}); preferences are kept in memory only and "
                   "will not be saved",
                   name, LastError());
        Close();
    }
}

PreferenceDatabase::~PreferenceDatabase()
{
    Close();
}

bool PreferenceDatabase::Open()
{
    const int rc = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (_db != nullptr) {
        sqlite3_extended_result_codes(_db, 1);
        // Another process (a second copy of the game) may hold the write lock for a moment.
        sqlite3_busy_timeout(_db, 5000);
    }
    return rc == SQLITE_OK;
}

void PreferenceDatabase::Close()
{
    if (_db != nullptr) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

PreferenceDatabase::Health PreferenceDatabase::Inspect(std::string& reason)
{
    // Damage shows as SQLITE_NOTADB / SQLITE_CORRUPT on the first read; anything else
    // (locked, I/O error, out of memory) says nothing about the file's contents.
    auto classify = [&](int rc) {
        reason = LastError();
        const int primary = rc & 0xff;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Health::Damaged : Health::Unavailable;
    };

    {
        SqliteStatement check(_db, "PRAGMA quick_check");
        if (!check.IsReady()) {
            return classify(check.PrepareResult());
        }
        std::vector<std::string> findings;
        int rc;
        while ((rc = check.Step()) == SQLITE_ROW) {
            findings.push_back(check.ColumnText(0));
        }
        if (rc != SQLITE_DONE) {
            return classify(rc);
        }
        if (findings.size() != 1 || findings.front() != "ok") {
            reason = "quick_check: " + (findings.empty() ? std::string("no answer") : findings.front());
            return Health::Damaged;
        }
    }

    auto queryInt = [&](const char* sql, sqlite3_int64& out) {
        SqliteStatement query(_db, sql);
        if (!query.IsReady()) {
            return query.PrepareResult();
        }
        const int rc = query.Step();
        if (rc != SQLITE_ROW) {
            return rc;
        }
        out = sqlite3_column_int64(query.Handle(), 0);
        return SQLITE_OK;
    };
    sqlite3_int64 version = 0;
    sqlite3_int64 objects = 0;
    if (int rc = queryInt("PRAGMA user_version", version); rc != SQLITE_OK) {
        return classify(rc);
    }
    if (int rc = queryInt("SELECT count(*) FROM sqlite_schema", objects); rc != SQLITE_OK) {
        return classify(rc);
    }
    if (objects == 0 && version == 0) {
        return Health::Fresh;
    }
    struct Column {
        const char* name;
        const char* type;
        int primaryKey;
    };
    static constexpr Column Expected[] = {{"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"value", "", 0}};
    SqliteStatement columns(_db, "PRAGMA table_info(preferences)");
    if (!columns.IsReady()) {
        return classify(columns.PrepareResult());
    }
    std::size_t count = 0;
    bool matches = true;
    int rc;
    while ((rc = columns.Step()) == SQLITE_ROW) {
        if (count < std::size(Expected)) {
            const Column& expected = Expected[count];
            matches = matches && sqlite3_stricmp(columns.ColumnText(1).c_str(), expected.name) == 0 &&
                      sqlite3_stricmp(columns.ColumnText(2).c_str(), expected.type) == 0 &&
                      sqlite3_column_int(columns.Handle(), 5) == expected.primaryKey;
        }
        ++count;
    }
    if (rc != SQLITE_DONE) {
        return classify(rc);
    }
    if (!matches || count != std::size(Expected)) {
        reason = count == 0 ? "unexpected schema: no preferences table"
                            : "unexpected schema: the preferences table has other columns";
        return Health::Damaged;
    }
    if (version != SchemaVersion) {
        reason = fmt::format("unexpected schema version {}", version);
        return Health::Damaged;
    }
    return Health::Valid;
}

bool PreferenceDatabase::Prepare(Health health)
{
    // WAL keeps readers apart from a save in progress; FULL syncs the log on every commit,
    // so a save is on disk when it returns. A file on a system without shared memory stays
    // in its rollback journal, which is atomic and durable with FULL as well.
    {
        SqliteStatement mode(_db, "PRAGMA journal_mode=WAL");
        if (!mode.IsReady() || mode.Step() != SQLITE_ROW) {
            return false;
        }
    }
    if (!Execute("PRAGMA synchronous=FULL")) {
        return false;
    }
    return health != Health::Fresh || CreateSchema();
}

bool PreferenceDatabase::CreateSchema()
{
    if (!Execute("BEGIN IMMEDIATE")) {
        return false;
    }
    const std::string version = fmt::format("PRAGMA user_version={}", SchemaVersion);
    if (Execute(CreateTableSql) && Execute(version.c_str()) && Execute("COMMIT")) {
        return true;
    }
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool PreferenceDatabase::Execute(const char* sql)
{
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PreferenceDatabase::MoveAside(std::filesystem::path& movedTo, std::string& reason)
{
    const std::string stamp = ".damaged-" + UtcTime::Now("%Y%m%dT%H%M%SZ");
    movedTo = WithSuffix(_file, stamp);
    std::error_code error;
    for (int n = 2; std::filesystem::exists(movedTo, error); ++n) {
        movedTo = WithSuffix(_file, fmt::format("{}-{}", stamp, n));
    }
    std::filesystem::rename(_file, movedTo, error);
    if (error) {
        reason = error.message();
        return false;
    }
    // A log or journal left beside the new file would be replayed into it.
    for (std::string_view suffix : CompanionSuffixes) {
        const std::filesystem::path companion = WithSuffix(_file, suffix);
        if (std::filesystem::exists(companion, error)) {
            std::filesystem::rename(companion, WithSuffix(movedTo, suffix), error);
            if (error) {
                reason = fmt::format("cannot move {}: {}", companion.string(), error.message());
                return false;
            }
        }
    }
    return true;
}

std::string PreferenceDatabase::LastError() const
{
    return _db != nullptr ? sqlite3_errmsg(_db) : "out of memory";
}

// ---- reading and writing ------------------------------------------------------------------

PreferenceMap PreferenceDatabase::LoadAll()
{
    PreferenceMap values;
    if (_db == nullptr) {
        return values;
    }
    SqliteStatement rows(_db, "SELECT key, kind, value FROM preferences");
    if (!rows.IsReady()) {
        Log::Error("Preferences: cannot read {} ({})", _file.string(), LastError());
        return values;
    }
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        std::string key = rows.ColumnText(0);
        std::string problem;
        if (std::optional<PreferenceValue> value = ReadValue(rows, problem)) {
            values.insert_or_assign(std::move(key), std::move(*value));
        } else {
            Log::Warning("Preferences: ignoring the entry \"{}\" in {}: {}", key, _file.string(), problem);
        }
    }
    if (rc != SQLITE_DONE) {
        Log::Error("Preferences: reading {} stopped early ({})", _file.string(), LastError());
    }
    return values;
}

bool PreferenceDatabase::Write(const PreferenceChanges& changes)
{
    if (_db == nullptr) {
        Log::Error("Preferences: cannot save to {}: the file could not be opened; the changes "
                   "are kept in memory only",
                   _file.string());
        return false;
    }
    if (changes.IsEmpty()) {
        return true;
    }

    SqliteStatement upsert(_db, "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    SqliteStatement remove(_db, "DELETE FROM preferences WHERE key = ?1");
    bool saved = upsert.IsReady() && remove.IsReady() && Execute("BEGIN IMMEDIATE");
    const bool began = saved;
    if (saved && changes.clearAll) {
        saved = Execute("DELETE FROM preferences");
    }
    for (auto it = changes.entries.begin(); saved && it != changes.entries.end(); ++it) {
        const auto& [key, value] = *it;
        if (!value) {
            remove.BindText(1, key);
            saved = remove.Run();
            continue;
        }
        upsert.BindText(1, key);
        sqlite3_bind_int(upsert.Handle(), 2, static_cast<int>(KindOf(*value)));
        if (const int* number = std::get_if<int>(&*value)) {
            sqlite3_bind_int(upsert.Handle(), 3, *number);
        } else if (const float* real = std::get_if<float>(&*value)) {
            if (std::isnan(*real)) {
                sqlite3_bind_null(upsert.Handle(), 3);
            } else {
                sqlite3_bind_double(upsert.Handle(), 3, static_cast<double>(*real));
            }
        } else {
            upsert.BindText(3, std::get<std::string>(*value));
        }
        saved = upsert.Run();
    }
    if (saved) {
        saved = Execute("COMMIT");
    }
    if (!saved) {
        const std::string why = LastError();
        if (began) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        Log::Error("Preferences: could not save to {} ({}); the changes are kept in memory and "
                   "the next save tries again",
                   _file.string(), why);
    }
    return saved;
}

}  // namespace engine
