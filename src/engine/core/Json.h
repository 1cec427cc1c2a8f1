#pragma once
// The engine's JSON type: nlohmann's ordered_json, so records and content keep the field
// order they were written in.

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;
}
