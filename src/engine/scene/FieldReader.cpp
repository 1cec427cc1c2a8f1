#include "engine/scene/FieldReader.h"

namespace engine {

void FieldReader::Visit(const FieldRef& field)
{
    _known.emplace(field.name);
    const auto it = _object.find(std::string(field.name));
    if (it == _object.end()) {
        return;
    }
    try {
        field.FromJson(*it, _context);
    } catch (const FieldError& e) {
        throw e.Within(std::string(field.name));
    }
}

void FieldReader::CheckAllUsed() const
{
    for (const auto& [key, value] : _object.items()) {
        if (_known.find(key) == _known.end()) {
            std::string names;
            for (const auto& known : _known) {
                names += (names.empty() ? "" : ", ") + known;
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
