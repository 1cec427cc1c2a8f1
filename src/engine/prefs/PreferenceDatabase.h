#pragma once
// PreferenceDatabase: the SQLite file behind a PreferenceStore.
//
// One table, `preferences(key TEXT PRIMARY KEY, kind INTEGER, value)`, schema version 1
// in `PRAGMA user_version`. The file runs in WAL mode with synchronous=NORMAL: a write is
// one transaction, in the log (the operating system's cache) before Write() returns, so
// a crash of the program loses none of it; the log reaches storage at most kSyncDelay
// later (DeferredSync), so a power cut loses at most the writes of that last span.
// Readers on other connections see either all of a write or none of it. Keys and values go through bound
// parameters only. Floats are stored as REAL (a float widens to a double exactly, so it
// reads back bit for bit); NaN, which SQLite cannot store as REAL, is stored as NULL.
//
// Opening never fails loudly, and never loses what can be read:
// - a file that is not a database, fails `PRAGMA quick_check` or has another schema has
//   every entry that still reads salvaged, is moved aside to `<name>.damaged-<UTC time>`
//   with one warning, and a fresh file holding the salvaged entries takes its place (when
//   it cannot be moved or replaced, the salvaged entries are played from in memory);
// - a file of a newer schema version (a newer release wrote it) is left untouched: its
//   entries are read when they can be, with one warning, and nothing is written to it;
// - a file that can be read but not written (read-only, or its folder is), or cannot be
//   read for now (locked by another program), is warned about once; what it holds is
//   played from and every Write() tries again to open it for writing (a read-only file is
//   read without leaving SQLite's index file beside it);
// - one copy of the game writes a file at a time (an advisory lock on `<name>.lock`, held
//   by the process): a second copy on the same file reads it, says that it is busy, and
//   writes only once the first has let go;
// - a file that cannot be opened or created leaves the database closed with one error
//   line (every Write() fails).
// A writer that was not the writer from the start keeps what the file gained meanwhile:
// an entry changed in the file since it was read is not overwritten for the rest of the
// run, with one warning naming it. A file that could not be read at all when the run began
// (locked, or the disk full and no copy possible) is different: the run played from the
// defaults, and what it saves is its progress; its first save writes the run's changes and
// keeps the file as it was in `<name>.replaced-<UTC time>`, with one warning naming the
// entries replaced. A file readable but not writable (a full disk, a read-only folder) is
// read in place, or through a copy in the temporary folder when its log of saves cannot be
// read in place. Saves never wait for a lock another program holds: a busy file fails the
// save at once and the changes wait for the next one (the store retries a failed save, see
// PreferenceStore); only the last save of a run waits a moment.

#include "engine/prefs/DeferredSync.h"
#include "engine/prefs/PreferenceValue.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

struct sqlite3;

namespace engine {

class PreferenceDatabase {
public:
    // The longest a written save waits for its sync to storage.
    static constexpr std::chrono::milliseconds kSyncDelay{500};

    // Opens `file` or creates it (with its parent directories). Check IsOpen() afterwards.
    explicit PreferenceDatabase(std::filesystem::path file);
    ~PreferenceDatabase();
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    // True when the file is open for writing.
    bool IsOpen() const { return _db != nullptr && _writable; }
    const std::filesystem::path& File() const { return _file; }

    // Every stored entry that can be read. A row that does not hold a value of its kind is
    // skipped with a warning that names its key; it stays in the file until it is
    // overwritten or deleted.
    PreferenceMap LoadAll();

    // Applies `changes` in one transaction: when this returns true a crash of the program
    // can no longer lose it, and it reaches storage within kSyncDelay. On failure
    // nothing is applied, an error line names the file and the cause (once, while it keeps
    // failing), and false returns.
    bool Write(const PreferenceChanges& changes);

    // Saves from now on wait a moment for a lock another program holds (the last save of a
    // run); until then a busy file fails a save at once.
    void WaitForLocks() { _waitForLocks = true; }

private:
    enum class Health { Fresh, Valid, Damaged, Newer, Unavailable };
    enum class Lock { Held, Busy, Unavailable };

    bool Open(int flags);
    void Close();
    Health Inspect(std::string& reason);
    bool Prepare(Health health);
    bool CreateSchema();
    bool Execute(const char* sql);
    bool MoveAside(std::filesystem::path& movedTo, std::string& reason);
    std::string LastError() const;
    Lock TakeWriterLock();
    bool OpenToRead(const std::string& why);
    bool ReadThroughCopy(const std::string& why);
    void AdoptStoredEntries(const PreferenceChanges& changes);
    void KeepInMemory(const PreferenceChanges& salvaged);
    PreferenceMap Salvage();
    void OpenDamaged(const std::string& reason);
    bool BecomeWritable();
    bool Apply(const PreferenceChanges& changes);
    PreferenceChanges WithoutForeignChanges(const PreferenceChanges& changes);
    void ReportFailure(const std::string& message);

    // The statements of a save, prepared once per connection; Close() finalizes them.
    struct SaveStatements;

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    std::unique_ptr<SaveStatements> _save;
    // Syncs the log of a WAL file soon after each write.
    std::unique_ptr<DeferredSync> _logSync;
    int _lockFile = -1;
    bool _writable = false;
    // Written by a newer release: read only, never written.
    bool _newer = false;
    // Not the writer from the start: entries the file gained meanwhile are kept.
    bool _late = false;
    bool _failureReported = false;
    bool _waitForLocks = false;
    int _inspectCode = 0;  // the SQLite result that made the last Inspect() give up
    // The file's entries were read (at the start, or since): until then the run's saves
    // are its progress, and the first one keeps what it replaces in a copy.
    bool _baselineRead = false;
    static constexpr int OpenWaitMs = 500;
    std::string _lastFailure;
    // The entries as read from the file, and as written since.
    PreferenceMap _baseline;
    std::set<std::string, std::less<>> _foreign;
    // Entries salvaged from a damaged file that no new file could take, for LoadAll().
    PreferenceMap _salvaged;
};

}  // namespace engine
