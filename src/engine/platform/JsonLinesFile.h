#pragma once
// JsonLinesFile: an append-only log of one JSON object a line (publisher.jsonl and the
// like).
//
// Each record is written with one append, so a crash leaves at most the last line torn.
// Before the first record of a process, and again after any write that failed, the file's
// end is checked: a last line without its newline (power was lost mid-write, or a full
// disk took part of a record) is cut off and kept beside the log in
// `<name>.torn-<UTC time>`, with a warning, so the next record starts a line of its own
// and every line of the log parses; when it cannot be moved aside, a newline is appended
// at the end, and while even that fails no record is written after it. A write that fails
// part way cuts its own part off again. Only a regular file is written: a FIFO, a device
// or a directory at the name is refused (never waited on). Sync() makes what was written
// durable. A failed write is warned about once, until a write succeeds again. In a browser
// each record also goes to the page's console.

#include "engine/core/Json.h"

#include <filesystem>
#include <string>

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
    // True when the file ends with a complete line (or does not exist yet).
    bool RepairTornEnd();
    // Warns (once until a write succeeds) that a record could not be written; false.
    bool Failed(const std::string& why);

    std::filesystem::path _file;
    bool _checked = false;
    bool _warned = false;
};

}  // namespace engine
