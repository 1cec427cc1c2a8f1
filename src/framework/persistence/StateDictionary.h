#pragma once
// StateDictionary: a component's persisted state, state key to value text, iterating in
// the order the entries were added. Keys are unique.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace TeskWorks::Serialization {

class StateDictionary {
public:
    using Entry = std::pair<std::string, std::string>;

    // Appends an entry; throws DuplicateKeyError if the key is already there.
    void Add(std::string key, std::string value);

    // The value under a key, or nullptr. The pointer lives until the next Add.
    const std::string* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    // Entries in the order they were added.
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

    friend bool operator==(const StateDictionary& a, const StateDictionary& b) { return a._entries == b._entries; }

private:
    std::vector<Entry> _entries;
    std::unordered_map<std::string, std::size_t> _indexByKey;
};

}  // namespace TeskWorks::Serialization
