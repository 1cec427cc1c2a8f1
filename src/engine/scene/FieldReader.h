#pragma once
// FieldReader / FieldWriter: field visitors that fill fields from a JSON object and
// write them to one, in Reflect order.

#include "engine/scene/Fields.h"

#include <set>
#include <string>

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
    const Json& _object;
    ReadContext& _context;
    std::set<std::string, std::less<>> _known;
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
