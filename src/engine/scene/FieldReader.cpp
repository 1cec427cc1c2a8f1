/*
 * Matches the fields a class lists against the keys of a JSON object. The reader looks up each
 * visited name, lets the field decode its value and remembers which keys were taken, so
 * CheckAllUsed must come after the whole visit. The writer goes the other way and collects values
 * under the field names.
 */
#include "engine/scene/FieldReader.h"

#include <iterator>
#include <set>

namespace engine {

void FieldReader::Visit(const FieldRef& field)
{
    if (_visited.empty()) _visited.reserve(256);  // one allocation for the names of most classes
    _visited.append(field.name);
    _visited.push_back('\0');
    const auto it = _object.find(field.name);
    if (it == _object.end()) {
        // An absent key is no error: the field keeps the value it had.
        return;
    }
    MarkUsed(static_cast<std::size_t>(std::distance(_object.begin(), it)));
    try {
        field.FromJson(*it, _context);
    } catch (const FieldError& e) {
        throw e.Within(std::string(field.name));
    }
}

void FieldReader::MarkUsed(std::size_t index)
{
    if (index < 64) {
        const std::uint64_t bit = std::uint64_t{1} << index;
        // A key counts once even if two visits read it; otherwise the count could reach the
        // object's size while an unknown key remains.
        if ((_usedMask & bit) == 0) ++_usedCount;
        _usedMask |= bit;
        return;
    }
    // Index 64 needs size 1 and uses slot 0; index 70 needs size 7 and uses slot 6.
    if (_usedRest.size() <= index - 64) _usedRest.resize(index - 63, false);
    if (!_usedRest[index - 64]) ++_usedCount;
    _usedRest[index - 64] = true;
}

void FieldReader::CheckAllUsed() const
{
    // Keys are unique: when every one was read by a field, none is unknown.
    if (_object.is_object() && _usedCount == _object.size()) return;
    std::set<std::string, std::less<>> known;
    for (std::size_t at = 0; at < _visited.size();) {
        const std::size_t end = _visited.find('\0', at);
        known.emplace(_visited.substr(at, end - at));
        at = end + 1;
    }
    for (const auto& [key, value] : _object.items()) {
        if (known.find(key) == known.end()) {
            std::string names;
            for (const auto& name : known) {
                names += (names.empty() ? "" : ", ") + name;
            }
            throw FieldError("unknown field '" + key + "'" +
                             (names.empty() ? " (the class has no fields)" : " (fields: " + names + ")"));
        }
    }
}

void FieldWriter::Visit(const FieldRef& field)
{
    if (!_persistedOnly || field.persisted) {
        _result[std::string(field.name)] = field.ToJson();
    }
}

}  // namespace engine
