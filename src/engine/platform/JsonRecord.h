#pragma once
// JsonRecord: the JSON form of plain records (a struct with public fields listed in its
// Reflect). ToJson writes one object whose keys are the field names in Reflect order,
// with no spaces or line breaks; FromJson reads such an object back.
//
//     struct SessionData { int cohorts = 0; int levelsCompleted = 0;
//                          void Reflect(Fields& f) { f("cohorts", cohorts)("levelsCompleted", levelsCompleted); } };
//     JsonRecord::ToJson(data)   // {"cohorts":0,"levelsCompleted":3}
//
// Values use the field codecs (FieldCodec.h): numbers, strings, booleans, lists, nested
// records; enumerations are written as their numbers (and read from numbers or names).
// References to objects and assets are refused.

#include "engine/core/Json.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Fields.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A JSON text that is not a record of the wanted type; the message names the problem
// and, for a bad value, the field.
class JsonRecordError : public std::runtime_error {
public:
    explicit JsonRecordError(const std::string& message) : std::runtime_error(message) {}
};

class JsonRecord {
public:
    // The record as compact JSON text.
    template <class T>
    static std::string ToJson(const T& record)
    {
        return ToJsonValue(record).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    template <class T>
    static Json ToJsonValue(const T& record)
    {
        struct NumberedEnums {
            NumberedEnums() { ++detail::writeEnumsAsNumbers; }
            ~NumberedEnums() { --detail::writeEnumsAsNumbers; }
        } numbered;
        FieldWriter writer;
        Fields fields(writer);
        const_cast<T&>(record).Reflect(fields);
        return writer.Result();
    }

    // A record read from JSON text: fields missing from the text keep their defaults,
    // keys that name no field are ignored. Throws JsonRecordError.
    template <class T>
    static T FromJson(std::string_view text)
    {
        T record{};
        FromJsonOverwrite(text, record);
        return record;
    }
    // Reads the text's fields into `record`; on any error it throws JsonRecordError and
    // leaves `record` as it was.
    template <class T>
    static void FromJsonOverwrite(std::string_view text, T& record)
    {
        const Json json = Parse(text);
        T copy = record;
        try {
            Read(json, copy, /*strict*/ false);
        } catch (const FieldError& e) {
            throw JsonRecordError(Describe(e));
        }
        record = std::move(copy);
    }

    // Reads a JSON object into `record`. Strict: a key that names no field is an error.
    // Throws FieldError (with the field's path) for a value that does not fit.
    template <class T>
    static void Read(const Json& json, T& record, bool strict)
    {
        if (!json.is_object()) throw FieldError("expected a JSON object, got " + JsonTypeName(json));
        NoReferenceContext context;
        // Content keeps the content bounds; a record of the program's own takes any float.
        if (!strict) context.maxMagnitude = std::numeric_limits<float>::max();
        FieldReader reader(json, context);
        Fields fields(reader);
        record.Reflect(fields);
        if (strict) reader.CheckAllUsed();
    }

    // Reads a JSON object of a content file strictly; a problem is a ContentError that
    // names `where` (the file and the place in it) and the field.
    template <class T>
    static void ReadContent(const Json& json, T& record, const std::string& where)
    {
        try {
            Read(json, record, /*strict*/ true);
        } catch (const FieldError& e) {
            throw ContentError(where + (e.Path().empty() ? "" : "." + e.Path()) + ": " + e.what());
        }
    }

    // "field 'a.b': message" for an error from Read.
    static std::string Describe(const FieldError& error);

private:
    static Json Parse(std::string_view text);
};

}  // namespace engine
