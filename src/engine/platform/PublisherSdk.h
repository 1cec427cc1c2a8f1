#pragma once
// PublisherSdk: the publisher's reporting SDK. Initialise once with a ready callback;
// then report level starts, failures and completions with a one-based level number.
// Every record is one JSON line in publisher.jsonl in the data directory:
//   {"event":"initialized"}
//   {"event":"level_started","level":1,"time":12.5}
// ("time" is the real time since start in seconds.) Without a data directory nothing is
// written. Nothing is kept in memory; a level's failure or completion is flushed to
// storage before the call returns. A torn last line left by a crash is cut off and kept
// aside when the next run writes its first record (see JsonLinesFile).

#include "engine/core/Json.h"

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class PublisherSdk {
public:
    // Initialises the SDK (once per runtime) and calls `onReady` when it is ready.
    static void Initialize(std::function<void()> onReady);
    static bool IsInitialized();

    static void LevelStarted(int levelNumber);
    static void LevelFailed(int levelNumber);
    static void LevelCompleted(int levelNumber);

    // The file written: publisher.jsonl in the data directory (empty without one).
    static std::filesystem::path RecordFile();

private:
    static void Record(const std::string& event, int levelNumber, bool durable);
};

}  // namespace engine
