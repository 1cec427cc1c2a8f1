#pragma once
// FieldReader / FieldWriter: field visitors that fill fields from a JSON object and
// write them to one, in Reflect order.

#include "engine/scene/Fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads each listed field that the object holds; CheckAllUsed() then refuses keys that
// name no field. Errors carry the field name in their path.
class FieldReader : public FieldVisitor {
public:
    FieldReader(const Json& object, ReadContext& context) : _object(object), _context(context) {}
    void Visit(const FieldRef& field) override;
    // Throws FieldError naming the first key that is not a field of the class.
    void CheckAllUsed() const;

private:
    void MarkUsed(std::size_t index);

    const Json& _object;
    ReadContext& _context;
    // The names of the visited fields, each ended by a NUL (read only for an error).
    std::string _visited;
    // Which keys of the object a field has read, by position (the first 64 in a mask).
    std::uint64_t _usedMask = 0;
    std::vector<bool> _usedRest;
    std::size_t _usedCount = 0;
};

// Writes every field (or only the persisted ones) into a JSON object.
class FieldWriter : public FieldVisitor {
public:
    explicit FieldWriter(bool persistedOnly = false) : _persistedOnly(persistedOnly) {}
    void Visit(const FieldRef& field) override;
    const Json& Result() const { return _result; }

private:
    bool _persistedOnly;
    Json _result = Json::object();
};

}  // namespace engine
