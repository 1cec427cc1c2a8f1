// PreferenceDatabase: the SQLite file behind the preference store. Sections, in file order:
//   helpers               schema text, file names, reading one stored value
//   opening               folder, open and close, health check, moving a damaged file aside
//   reading and writing   LoadAll, and Write in one durable transaction

#include "engine/prefs/PreferenceDatabase.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/UtcTime.h"
#include "engine/prefs/SqliteStatement.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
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

// Kept in the file's user_version. Inspect plays from a file with a higher number without writing
// to it, and reports a lower one on a file with tables as damaged. Raising this to 2 therefore
// needs a step that upgrades files of version 1 first, or OpenDamaged would move them aside.
constexpr int SchemaVersion = 1;

// `value` has no declared type, so SQLite keeps each value in the storage class it was bound with,
// which ReadValue checks against the kind. It may be NULL, since a NaN float is stored that way.
// The columns must agree with Expected in Inspect.
constexpr const char* CreateTableSql = "CREATE TABLE IF NOT EXISTS preferences ("
                                       "key TEXT PRIMARY KEY NOT NULL, "
                                       "kind INTEGER NOT NULL, "
                                       "value)";

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix)
{
    // Appends to the whole name instead of replacing the extension: `a.db` with `-wal` gives
    // `a.db-wal`, the name SQLite itself uses.
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

// The files SQLite keeps next to a database; they belong to it and move with it.
constexpr std::string_view CompanionSuffixes[] = {"-wal", "-journal", "-shm"};

// Why an existing `file` cannot be written by this process ("" when it can, or when it does
// not exist yet).
std::string WhyNotWritable(const std::filesystem::path& file)
{
    if (access(file.c_str(), F_OK) != 0) return {};
    if (access(file.c_str(), W_OK) != 0) return "it is read-only";
    // A bare file name has an empty parent path, which access() would reject; "." stands for the
    // working directory.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    // SQLite keeps its log and index beside the file while it writes.
    if (access(folder.c_str(), W_OK) != 0) return "its folder is read-only";
    return {};
}

// `file` as an SQLite URI with `query`, every character outside the plain ones escaped.
std::string SqliteUri(const std::filesystem::path& file, std::string_view query)
{
    std::string uri = "file:";
    // The bytes are taken as unsigned because isalnum is undefined for negative values. A `?` in
    // the name becomes `%3F` and a `%` becomes `%25`, so neither can be read as the start of the
    // query or as an escape.
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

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
    // Asked before the value is read, because SQLite's answer about a column's type is undefined
    // once a read has converted it.
    const int type = sqlite3_column_type(stmt, 2);
    switch (kind) {
    case static_cast<int>(PreferenceKind::Int): {
        const sqlite3_int64 value = sqlite3_column_int64(stmt, 2);
        // Compared as 64-bit numbers before the cast: a stored 3000000000 is above INT_MAX
        // (2147483647) and is refused instead of wrapping to a negative int.
        if (type != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
            problem = type == SQLITE_INTEGER ? fmt::format("the int {} is out of range", value)
                                             : fmt::format("an int entry holds {}", StorageClassName(type));
            return std::nullopt;
        }
        return PreferenceValue(static_cast<int>(value));
    }
    case static_cast<int>(PreferenceKind::Float): {
        // SQLite has no NaN value and turns one into NULL, so NULL under the float kind is read
        // back as NaN; Apply binds it to match.
        if (type == SQLITE_NULL) {
            return PreferenceValue(std::numeric_limits<float>::quiet_NaN());
        }
        const double value = sqlite3_column_double(stmt, 2);
        // Only finite values are held to the float range: 1e39 is refused, while an infinity
        // passes and stays one. An integer is accepted too, so a stored 5 reads as 5.0.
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

    if (TakeWriterLock() == Lock::Busy) {
        // Another copy of the game writes this file: read it, write nothing for now.
        _late = true;
        std::string reason;
        if (Open(SQLITE_OPEN_READONLY)) {
            const Health health = Inspect(reason);
            _newer = health == Health::Newer;
            if (health != Health::Valid && health != Health::Newer) Close();
        }
        Log::Warning("Preferences: {} is busy: another copy of the game is using it; playing from the values "
                     "stored there{}, and saving once that copy has ended",
                     name, _db != nullptr ? "" : " (none could be read)");
        return;
    }
    if (const std::string why = WhyNotWritable(_file); !why.empty() && OpenToRead(why)) {
        return;
    }
    if (!Open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        Log::Error("Preferences: cannot open {} ({}); preferences are kept in memory only and "
                   "will not be saved",
                   name, LastError());
        Close();
        return;
    }

    std::string reason;
    const Health health = Inspect(reason);
    switch (health) {
    case Health::Damaged:
        OpenDamaged(reason);
        return;
    case Health::Newer:
        _newer = true;
        Log::Warning("Preferences: {} was written by a newer version of the game ({}); playing from what it "
                     "holds, and saving nothing to it",
                     name, reason);
        return;
    case Health::Unavailable:
        _late = true;
        Close();
        // Opening it to write may fail where reading works (a full disk cannot take the
        // index SQLite keeps beside the file): read what can be read. A lock is waited out
        // instead: another program may be writing it.
        if (const int primary = _inspectCode & 0xff; primary != SQLITE_BUSY && primary != SQLITE_LOCKED &&
                                                     (OpenToRead("it cannot be opened for writing: " + reason) ||
                                                      ReadThroughCopy(reason))) {
            return;
        }
        Log::Warning("Preferences: cannot read {} for now ({}); playing without the stored values, and "
                     "trying again at each save",
                     name, reason);
        return;
    case Health::Fresh:
    case Health::Valid:
        break;
    }
    if (sqlite3_db_readonly(_db, "main") == 1 || !Prepare(health)) {
        // Readable but not writable: play from what it holds, try again at each save.
        _late = true;
        const std::string why = sqlite3_db_readonly(_db, "main") == 1 ? "it is read-only" : LastError();
        Log::Warning("Preferences: {} cannot be written ({}); playing from the values stored there, and trying "
                     "again at each save",
                     name, why);
        return;
    }
    _writable = true;
}

// The four statements of a save, prepared together on first use and kept for later saves. BEGIN
// IMMEDIATE takes the write lock at once, so a file held by another program fails the save before
// any row is touched. They belong to one connection, so Close() drops them with it.
struct PreferenceDatabase::SaveStatements {
    explicit SaveStatements(sqlite3* db)
        : begin(db, "BEGIN IMMEDIATE"),
          upsert(db, "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
          remove(db, "DELETE FROM preferences WHERE key = ?1"),
          commit(db, "COMMIT")
    {}
    bool IsReady() const { return begin.IsReady() && upsert.IsReady() && remove.IsReady() && commit.IsReady(); }

    SqliteStatement begin;
    SqliteStatement upsert;
    SqliteStatement remove;
    SqliteStatement commit;
};

// The connection is closed before the lock file: SQLite may still copy its log into the database
// while closing, and another process must not start writing until that is done.
PreferenceDatabase::~PreferenceDatabase()
{
    Close();
    if (_lockFile >= 0) close(_lockFile);
}

bool PreferenceDatabase::OpenToRead(const std::string& why)
{
    // Opened as it is, SQLite would leave an index file beside it that keeps the file
    // read-only for SQLite after its permissions are restored; unchanging, it needs none.
    // A log still holding saves must be read with the index, if it can be made.
    std::error_code error;
    const bool logHoldsSaves = std::filesystem::file_size(WithSuffix(_file, "-wal"), error) > 0 && !error;
    const std::string uri = SqliteUri(_file, logHoldsSaves ? "mode=ro" : "immutable=1");
    const int rc = sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (_db != nullptr) sqlite3_extended_result_codes(_db, 1);
    std::string reason;
    const Health health = rc == SQLITE_OK ? Inspect(reason) : Health::Unavailable;
    if (health != Health::Valid && health != Health::Newer) {
        // Damage, or no way to read it this way: the log may still be read from a copy
        // (its folder cannot take the index it needs), else the usual opening deals with it.
        Close();
        return health != Health::Damaged && logHoldsSaves && ReadThroughCopy(why);
    }
    _late = true;
    _newer = health == Health::Newer;
    Log::Warning("Preferences: {} cannot be written ({}); playing from the values stored there, and trying again "
                 "at each save",
                 _file.string(), why);
    return true;
}

// Takes the lock that lets one process write, without waiting, and answers Held at once if this
// object has it already. The lock is on a file of its own, so it outlasts MoveAside renaming the
// database and stays apart from the locks SQLite puts on the database itself.
PreferenceDatabase::Lock PreferenceDatabase::TakeWriterLock()
{
    if (_lockFile >= 0) return Lock::Held;
    std::filesystem::path lockPath = _file;
    lockPath += ".lock";
    const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Lock::Unavailable;  // a read-only folder: no copy can write anyway
    // A process-wide lock (fcntl): stores of one process share it, another process is kept out.
    struct flock whole {};
    // The start and length stay zero from the initialiser, and a zero length covers the file to
    // its end however long it is.
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fcntl(fd, F_SETLK, &whole) != 0) {
        // Systems differ in which of these two codes reports a lock held by another process; both
        // mean Busy. Other errors, such as a file system without locks, say nothing about a second
        // copy.
        const bool busy = errno == EACCES || errno == EAGAIN;
        close(fd);
        return busy ? Lock::Busy : Lock::Unavailable;
    }
    // The descriptor stays open for as long as the lock is wanted, since closing it releases the
    // lock.
    _lockFile = fd;
    return Lock::Held;
}

// Replaces a damaged file with a new one holding whatever can still be read. The order matters:
// Salvage needs the open connection, and the connection must be closed before the files are
// renamed, or SQLite would go on working in the moved ones. If moving or starting anew fails, the
// connection ends closed and the entries are kept for LoadAll.
void PreferenceDatabase::OpenDamaged(const std::string& reason)
{
    const std::string name = _file.string();
    PreferenceChanges salvaged;
    for (auto& [key, value] : Salvage()) salvaged.entries.emplace(key, std::move(value));
    Close();
    std::filesystem::path movedTo;
    std::string moveError;
    if (!MoveAside(movedTo, moveError)) {
        Log::Error("Preferences: {} is damaged ({}) and cannot be moved aside ({}); the {} entries that could "
                   "still be read are kept in memory only and will not be saved",
                   name, reason, moveError, salvaged.entries.size());
        KeepInMemory(salvaged);
        return;
    }
    std::string freshReason;
    const bool opened = Open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const Health health = opened ? Inspect(freshReason) : Health::Unavailable;
    // Only Fresh will do: after the move nothing should be at this path, so any other result means
    // it is not a newly made, empty database.
    if (!opened || health != Health::Fresh || !Prepare(health)) {
        Log::Error("Preferences: {} is damaged ({}) and was moved to {}, but a new file cannot be started there "
                   "({}); preferences are kept in memory only and will not be saved",
                   name, reason, movedTo.string(), opened ? freshReason + LastError() : LastError());
        Close();
        KeepInMemory(salvaged);
        return;
    }
    _writable = true;
    const std::size_t count = salvaged.entries.size();
    // Apply also records these entries in `_baseline`. They are in the new file when LoadAll runs,
    // so they need no copy in `_salvaged`.
    if (count > 0 && !Apply(salvaged)) {
        Log::Error("Preferences: cannot write the entries salvaged from {} into the new file ({})", movedTo.string(),
                   _lastFailure);
    }
    Log::Warning("Preferences: {} is damaged ({}); moved it to {} and started a new file with the {} "
                 "{} that could still be read",
                 name, reason, movedTo.string(), count, count == 1 ? "entry" : "entries");
}

void PreferenceDatabase::KeepInMemory(const PreferenceChanges& salvaged)
{
    // Played from for this run; the file keeps them (moved aside, or where it was).
    _salvaged.clear();
    for (const auto& [key, value] : salvaged.entries) {
        // An entry without a value stands for a removal and has nothing to play from.
        if (value) _salvaged.insert_or_assign(key, *value);
    }
}

// Collects the readable rows of a damaged table. A scan ends at the first step that gives no row,
// whether at the end or at damage. With rows 40 to 50 unreadable out of 100, the first scan gives
// 1 to 39 and the second 100 down to 51. emplace keeps the value found first, so rows met by both
// scans are not replaced.
PreferenceMap PreferenceDatabase::Salvage()
{
    // Rows are read from both ends, so a bad page in the middle loses only its own rows.
    PreferenceMap rows;
    for (const char* sql : {"SELECT key, kind, value FROM preferences ORDER BY rowid",
                            "SELECT key, kind, value FROM preferences ORDER BY rowid DESC"}) {
        SqliteStatement scan(_db, sql);
        if (!scan.IsReady()) return rows;
        while (scan.Step() == SQLITE_ROW) {
            if (sqlite3_column_type(scan.Handle(), 0) != SQLITE_TEXT) continue;
            std::string problem;
            if (std::optional<PreferenceValue> value = ReadValue(scan, problem)) {
                rows.emplace(scan.ColumnText(0), std::move(*value));
            }
        }
    }
    return rows;
}

bool PreferenceDatabase::ReadThroughCopy(const std::string& why)
{
    // The file and its log copied to a folder of their own, where SQLite can keep its
    // index: every save the log holds is read. Nothing is written beside the real file.
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "flingkeep-prefs-XXXXXX").string();
    if (error || mkdtemp(pattern.data()) == nullptr) return false;
    const std::filesystem::path folder(pattern);
    const std::filesystem::path copy = folder / _file.filename();
    bool copied = std::filesystem::copy_file(_file, copy, error) && !error;
    if (copied && std::filesystem::exists(WithSuffix(_file, "-wal"), error)) {
        copied = std::filesystem::copy_file(WithSuffix(_file, "-wal"), WithSuffix(copy, "-wal"), error) && !error;
    }
    PreferenceMap values;
    bool read = false;
    if (copied) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            std::swap(db, _db);
            std::string reason;
            const Health health = Inspect(reason);
            if (health == Health::Valid) {
                values = LoadAll();
                read = true;
            }
            std::swap(db, _db);
        }
        sqlite3_close_v2(db);
    }
    std::filesystem::remove_all(folder, error);
    if (!read) return false;
    _late = true;
    _salvaged = std::move(values);  // what LoadAll hands out while the file stays closed
    Log::Warning("Preferences: {} cannot be written for now ({}); playing from the values stored there, and "
                 "trying again at each save",
                 _file.string(), why);
    return true;
}

void PreferenceDatabase::AdoptStoredEntries(const PreferenceChanges& changes)
{
    // The file could not be read when the run began, so the run played from defaults and
    // its changes are its progress: they are saved. What they replace is kept in a copy of
    // the file as it was, named in one warning.
    _baselineRead = true;
    PreferenceMap stored;
    SqliteStatement rows(_db, "SELECT key, kind, value FROM preferences");
    while (rows.IsReady() && rows.Step() == SQLITE_ROW) {
        std::string problem;
        if (std::optional<PreferenceValue> value = ReadValue(rows, problem)) {
            stored.insert_or_assign(rows.ColumnText(0), std::move(*value));
        }
    }
    std::string replaced;
    for (const auto& [key, value] : changes.entries) {
        const auto it = stored.find(key);
        if (it != stored.end() && (!value || !(*value == it->second))) {
            replaced += (replaced.empty() ? "\"" : ", \"") + key + "\"";
        }
    }
    _baseline = std::move(stored);
    if (replaced.empty()) return;
    std::filesystem::path backup = WithSuffix(_file, ".replaced-" + UtcTime::Now("%Y%m%dT%H%M%SZ"));
    SqliteStatement copy(_db, "VACUUM INTO ?1");
    copy.BindText(1, backup.string());
    const bool kept = copy.IsReady() && copy.Run();
    Log::Warning("Preferences: {} could not be read when this run began; saving this run's values of {} over the "
                 "stored ones{}",
                 _file.string(), replaced,
                 kept ? "; the file as it was is kept in " + backup.string()
                      : " (a copy of the file as it was could not be made: " + LastError() + ")");
}

bool PreferenceDatabase::BecomeWritable()
{
    if (_newer || !WhyNotWritable(_file).empty() || TakeWriterLock() == Lock::Busy) return false;
    Close();
    if (!Open(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) {
        Close();
        return false;
    }
    // Tried again at every save: a lock held by another program must not stall the frame.
    sqlite3_busy_timeout(_db, _waitForLocks ? OpenWaitMs : 0);
    std::string reason;
    const Health health = Inspect(reason);
    // Damage found now is left for the next start to deal with.
    if ((health != Health::Valid && health != Health::Fresh) || sqlite3_db_readonly(_db, "main") == 1 ||
        !Prepare(health)) {
        _newer = health == Health::Newer;
        Close();
        return false;
    }
    _writable = true;
    Log::Info("Preferences: {} can be written again", _file.string());
    return true;
}

bool PreferenceDatabase::Open(int flags)
{
    const int rc = sqlite3_open_v2(_file.c_str(), &_db, flags, nullptr);
    if (_db != nullptr) {
        sqlite3_extended_result_codes(_db, 1);
        // Another program may hold the file for a moment: reading it at the start waits
        // that moment; saves never wait (see Write), they try again later.
        sqlite3_busy_timeout(_db, OpenWaitMs);
    }
    return rc == SQLITE_OK;
}

void PreferenceDatabase::Close()
{
    _save.reset();
    if (_db != nullptr) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
    // Closing checkpoints the log into the file and syncs both; a log left behind (another
    // connection still open) is synced here.
    _logSync.reset();
    _writable = false;
}

PreferenceDatabase::Health PreferenceDatabase::Inspect(std::string& reason)
{
    // Damage shows as SQLITE_NOTADB / SQLITE_CORRUPT on the first read; anything else
    // (locked, I/O error, out of memory) says nothing about the file's contents.
    auto classify = [&](int rc) {
        reason = LastError();
        _inspectCode = rc;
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
    if (version > SchemaVersion) {
        // A newer release may have changed the table: what it holds is read if it can be.
        reason = fmt::format("schema version {}, this version reads {}", version, SchemaVersion);
        return Health::Newer;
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
    // WAL keeps readers apart from a save in progress. A commit in WAL is written to the log
    // before it returns, so a crash of the program loses no save; with synchronous=NORMAL
    // the log is not synced at every commit but by a DeferredSync at most kSyncDelay later
    // (and at every checkpoint and at closing), so a power cut loses at most the saves of
    // that span, never the file. A file on a system without shared memory stays in its
    // rollback journal, which syncs every commit (FULL), as does the browser's build.
    bool wal = false;
    {
        SqliteStatement mode(_db, "PRAGMA journal_mode=WAL");
        if (!mode.IsReady() || mode.Step() != SQLITE_ROW) {
            return false;
        }
        wal = mode.ColumnText(0) == "wal";
    }
#ifdef __EMSCRIPTEN__
    wal = false;
#endif
    if (!Execute(wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL")) {
        return false;
    }
    if (wal && !_logSync) {
        _logSync = std::make_unique<DeferredSync>(WithSuffix(_file, "-wal"), kSyncDelay);
    }
    return health != Health::Fresh || CreateSchema();
}

// The table and the version number are committed together. A crash between them would otherwise
// leave a table with version 0, which Inspect reports as Damaged at the next start.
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
    // Two moves within one second get the same stamp; the second file then ends in `-2`, the third
    // in `-3`, and an earlier one is not overwritten.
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
            // The companions take the moved file's new name plus their own suffix, so SQLite still
            // finds them beside the damaged database if it is opened later.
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
        // Entries read through a copy are what the file held: the baseline of later saves.
        if (_late && !_salvaged.empty()) {
            _baseline = _salvaged;
            _baselineRead = true;
        }
        return std::exchange(_salvaged, {});
    }
    SqliteStatement rows(_db, "SELECT key, kind, value FROM preferences");
    if (!rows.IsReady()) {
        Log::Error("Preferences: cannot read {} ({})", _file.string(), LastError());
        return values;
    }
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        // The type first: reading the text converts the value.
        const bool textKey = sqlite3_column_type(rows.Handle(), 0) == SQLITE_TEXT;
        std::string key = rows.ColumnText(0);
        if (!textKey || !IsUtf8(key)) {
            // Damage inside a row passes the file's check: say so, the row stays in the file.
            Log::Warning("Preferences: ignoring the entry under the damaged key \"{}\" in {} (not a text of "
                         "UTF-8 characters); an entry it held is missing from this run",
                         Utf8Escaped(key), _file.string());
            continue;
        }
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
    _baseline = values;
    _baselineRead = true;
    return values;
}

void PreferenceDatabase::ReportFailure(const std::string& message)
{
    // Once while saving keeps failing: every level end would repeat it.
    if (!_failureReported) Log::Error("{}", message);
    _failureReported = true;
}

bool PreferenceDatabase::Write(const PreferenceChanges& changes)
{
    if (_newer) {
        ReportFailure(fmt::format("Preferences: not saving to {}: a newer version of the game wrote it; the "
                                  "changes are kept in memory only",
                                  _file.string()));
        return false;
    }
    if (!_writable && !BecomeWritable()) {
        ReportFailure(fmt::format("Preferences: cannot save to {} for now; the changes are kept in memory and "
                                  "the next save tries again",
                                  _file.string()));
        return false;
    }
    if (changes.IsEmpty()) {
        return true;
    }
    // A save waits for no lock (the frame would wait with it): a busy file fails the save,
    // which keeps its changes for the next one. Only the last save, at the end, waits.
    sqlite3_busy_timeout(_db, _waitForLocks ? OpenWaitMs : 0);
    const bool saved = _late ? Apply(WithoutForeignChanges(changes)) : Apply(changes);
    if (!saved) {
        ReportFailure(fmt::format("Preferences: could not save to {} ({}); the changes are kept in memory and "
                                  "the next save tries again",
                                  _file.string(), _lastFailure));
        return false;
    }
    if (_failureReported) Log::Info("Preferences: saved to {} again", _file.string());
    _failureReported = false;
    return true;
}

PreferenceChanges PreferenceDatabase::WithoutForeignChanges(const PreferenceChanges& changes)
{
    // An entry that changed in the file since it was read was written by someone else
    // meanwhile (another copy, or before the file could be read): it stays as it is.
    if (!_baselineRead) AdoptStoredEntries(changes);
    SqliteStatement current(_db, "SELECT key, kind, value FROM preferences WHERE key = ?1");
    PreferenceChanges kept;
    kept.clearAll = changes.clearAll;
    std::string newlyForeign;
    for (const auto& [key, value] : changes.entries) {
        if (_foreign.count(key) == 0 && current.IsReady()) {
            current.BindText(1, key);
            std::optional<PreferenceValue> stored;
            bool present = false;
            if (current.Step() == SQLITE_ROW) {
                present = true;
                std::string problem;
                stored = ReadValue(current, problem);
            }
            sqlite3_reset(current.Handle());
            const auto known = _baseline.find(key);
            const bool unchanged =
                known == _baseline.end() ? !present : (stored.has_value() && *stored == known->second);
            if (!unchanged) {
                _foreign.insert(key);
                newlyForeign += (newlyForeign.empty() ? "\"" : ", \"") + key + "\"";
            }
        }
        if (_foreign.count(key) == 0) kept.entries.emplace(key, value);
    }
    if (!newlyForeign.empty()) {
        Log::Warning("Preferences: {} changed in {} since this run read it; keeping the stored {} and not "
                     "saving this run's changes to it",
                     newlyForeign, _file.string(), newlyForeign.find(',') == std::string::npos ? "value" : "values");
    }
    return kept;
}

bool PreferenceDatabase::Apply(const PreferenceChanges& changes)
{
    if (changes.IsEmpty()) return true;
    if (!_save) _save = std::make_unique<SaveStatements>(_db);
    if (!_save->IsReady()) {
        // Prepared again at the next save.
        _lastFailure = LastError();
        _save.reset();
        return false;
    }
    SqliteStatement& upsert = _save->upsert;
    SqliteStatement& remove = _save->remove;
    bool saved = _save->begin.Run();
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
        saved = _save->commit.Run();
    }
    if (!saved) {
        const std::string why = LastError();
        if (began) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        // LastError() reads the connection: keep the cause, not the rollback's answer.
        _lastFailure = why;
        return false;
    }
    if (_logSync) _logSync->Written();
    if (changes.clearAll) _baseline.clear();
    for (const auto& [key, value] : changes.entries) {
        if (value) {
            _baseline.insert_or_assign(key, *value);
        } else {
            _baseline.erase(key);
        }
    }
    return true;
}

}  // namespace engine
