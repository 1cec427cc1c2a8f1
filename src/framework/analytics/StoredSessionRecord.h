#pragma once
// The hand-over of a provider's session record through one of its persisted fields, a
// JSON text: a session end stores the record there and saves at once; the next session
// start reads it back, gives it to the provider (which reports it, or after a short pause
// goes on with its record in memory) and leaves the field empty. A missing or empty text is no record. A text
// that is no such record is logged as a warning and dropped, so nothing is handed over.

#include "engine/core/Log.h"
#include "engine/platform/JsonRecord.h"

#include <optional>
#include <string>
#include <utility>

namespace TeskWorks::Analytics {

// What the warning about a damaged stored text says: "<provider>: the stored <field>
// <text> is not <record> (<reason>); <dropped>".
struct StoredRecordNames {
    const char* provider;
    const char* field;
    const char* record;
    const char* dropped;
};

// A session end: the record into the field, saved at once.
template <class Provider, class Record>
void StoreSessionRecord(Provider& provider, std::optional<std::string>& json, const Record& record)
{
    json = engine::JsonRecord::ToJson(record);
    provider.Save(true);
}

// A session start: handOver(Record) gets the stored record (the field still holds its
// text while handOver runs); then the field is emptied and saved.
template <class Record, class Provider, class HandOver>
void TakeStoredSessionRecord(Provider& provider, std::optional<std::string>& json, const StoredRecordNames& names,
                             HandOver&& handOver)
{
    if (!json || json->empty()) {
        return;
    }
    std::optional<Record> record;
    try {
        record = engine::JsonRecord::FromJson<Record>(*json);
    } catch (const engine::JsonRecordError& e) {
        engine::Log::Warning("{}: the stored {} {} is not {} ({}); {}", names.provider, names.field, *json,
                             names.record, e.what(), names.dropped);
    }
    if (record) {
        std::forward<HandOver>(handOver)(std::move(*record));
    }
    json = std::string();
    provider.Save(true);
}

}  // namespace TeskWorks::Analytics
