#pragma once
// A field codec for raw JSON values: a field of type Json takes whatever the JSON holds,
// for records whose shape depends on another field (a parameter's default value) or
// that a loader reads further by hand (a map of bone names).

#include "engine/core/Json.h"
#include "engine/scene/FieldCodec.h"

template <>
struct engine::FieldCodec<engine::Json> {
    static void Read(const Json& j, Json& v, ReadContext&) { v = j; }
    static Json Write(const Json& v) { return v; }
};
