/*
 * Keeps the entries in a vector for their order and maps each key to its vector position; entries
 * are only appended, so stored positions stay valid.
 */
#include "framework/persistence/StateDictionary.h"

#include "framework/persistence/SerializationErrors.h"

namespace TeskWorks::Serialization {

void StateDictionary::Add(std::string key, std::string value)
{
    if (_indexByKey.count(key) != 0) {
        throw DuplicateKeyError("An entry with the same key has already been added. Key: " + key);
    }
    // Must precede the next line, which moves the key away and raises the size.
    _indexByKey.emplace(key, _entries.size());
    _entries.emplace_back(std::move(key), std::move(value));
}

const std::string* StateDictionary::Find(std::string_view key) const
{
    auto found = _indexByKey.find(std::string(key));
    return found == _indexByKey.end() ? nullptr : &_entries[found->second].second;
}

}  // namespace TeskWorks::Serialization
