#pragma once
// JsonLinesFile: an append-only log of one JSON object a line (publisher.jsonl and the
// like).
//
// Each record is written with one append, so a crash leaves at most the last line torn.
// Before the first record of a process the file's end is checked: a last line without its
// newline (power was lost mid-write) is cut off and kept beside the log in
// `<name>.torn-<UTC time>`, with a warning, so the next record starts a line of its own
// and every line of the log parses. Sync() makes what was written durable. A failed write
// is warned about once, until a write succeeds again. In a browser each record also goes to
// the page's console.

#include "engine/core/Json.h"

#include <filesystem>

namespace engine {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file);

    // Appends `record` as one line (creating the file and its folders); true when written.
    bool Append(const Json& record);
    // Flushes what was appended to storage; true when it is durable.
    bool Sync();

    const std::filesystem::path& File() const { return _file; }

private:
    void RepairTornEnd();

    std::filesystem::path _file;
    bool _checked = false;
    bool _warned = false;
};

}  // namespace engine
