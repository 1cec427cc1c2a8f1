#pragma once
// PublisherSdk: the publisher's reporting SDK. Initialise once with a ready callback;
// then report level starts, failures and completions with a one-based level number.
// Every record is one JSON line in publisher.jsonl in the data directory:
//   {"event":"initialized"}
//   {"event":"level_started","level":1,"time":12.5}
// ("time" is the real time since start in seconds.) Without a data directory nothing is
// written; the records of the runtime are kept in memory either way.

#include "engine/core/Json.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class PublisherSdk {
public:
    // Initialises the SDK (once per runtime) and calls `onReady` when it is ready.
    static void Initialize(std::function<void()> onReady);
    static bool IsInitialized();

    static void LevelStarted(int levelNumber);
    static void LevelFailed(int levelNumber);
    static void LevelCompleted(int levelNumber);

    // This runtime's records, in order (what publisher.jsonl received).
    static const std::vector<Json>& Records();
    // The file written: publisher.jsonl in the data directory (empty without one).
    static std::filesystem::path RecordFile();

private:
    static void Record(const std::string& event, int levelNumber);
};

}  // namespace engine
