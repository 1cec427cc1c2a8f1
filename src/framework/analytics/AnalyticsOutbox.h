#pragma once
// AnalyticsOutbox: the durable queue of analytics records waiting for the collector, an
// SQLite file beside the preference store's. Each record gets the install's next running
// number (seq) when it is added and stays until the collector acknowledges the batch it
// went in, so a killed game, a lost network or a collector that is down loses nothing
// that was queued. A batch, once formed, keeps its id and its records until acknowledged:
// a retry sends the same batch again, which the collector takes once.
//
// The queue holds at most `capacity` records; adding one more drops the oldest, counted,
// with a warning. The file also keeps the install's random id (no personal data), made
// when the file is.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TeskWorks::Analytics {

class AnalyticsOutbox {
public:
    struct Entry {
        std::int64_t seq = 0;
        std::string time;    // "YYYY-MM-DDTHH:MM:SSZ"
        std::string record;  // compact JSON
    };
    struct Batch {
        std::string id;
        std::vector<Entry> entries;
    };

    // Opens or creates the file; nullptr (with a warning naming the file) when it cannot.
    static std::unique_ptr<AnalyticsOutbox> Open(const std::filesystem::path& file, std::size_t capacity);
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    // 32 lowercase hexadecimal digits.
    const std::string& InstallId() const { return _installId; }

    // Queues one record (committed before it returns); false when it could not be written.
    bool Add(const std::string& time, const std::string& record);
    // The batch to send: the one already formed and not yet acknowledged, else a new one of
    // the oldest records, at most `maxRecords` of them and about `maxBytes` of text.
    std::optional<Batch> NextBatch(std::size_t maxRecords, std::size_t maxBytes);
    // Forgets the records of a batch the collector has taken (or refused for good).
    void Acknowledge(const std::string& batchId);
    // Forgets every queued record and the install id (the player stopped sharing).
    void Clear();

    std::size_t Size() const { return _size; }
    // Records dropped over the capacity, over the file's whole life.
    std::int64_t Dropped() const { return _dropped; }
    const std::filesystem::path& File() const { return _file; }

private:
    AnalyticsOutbox(std::filesystem::path file, sqlite3* db, std::size_t capacity);
    bool Exec(const char* sql);
    std::string Meta(const char* key);
    void SetMeta(const char* key, const std::string& value);
    void Load();

    std::filesystem::path _file;
    sqlite3* _db;
    std::size_t _capacity;
    std::size_t _size = 0;
    std::int64_t _dropped = 0;
    std::string _installId;
};

// A random 128-bit id as 32 lowercase hexadecimal digits, from the system's random source.
std::string RandomInstallId();

}  // namespace TeskWorks::Analytics
