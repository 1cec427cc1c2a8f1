/*
 * Turns a JSON object into checked physics settings, or throws ContentError with the caller's
 * location text in front. FromJson rejects unknown keys, then stores the layer names, then reads
 * the matrices and gravity. That order matters, because ReadMatrix resolves every row and entry
 * through LayerByName on the partly filled settings.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/scene/ContentError.h"
#include "engine/scene/FieldCodec.h"

#include <set>

namespace engine {
namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what)
{
    throw ContentError(where + ": " + what);
}

// Works in two passes: the first gathers each row's names into a bit mask, the second compares the
// masks pair by pair. Symmetry can only be judged once all rows are in, since rows may come in any
// order.
LayerMatrix ReadMatrix(const Json& rows, const PhysicsSettings& settings, const std::string& where,
                       const std::string& key)
{
    const std::string at = where + ": '" + key + "'";
    if (!rows.is_object()) Fail(where, "'" + key + "' must map layer names to lists of layer names");
    const auto& names = settings.LayerNames();
    std::array<std::uint32_t, LayerMatrix::kLayerCount> listed{};
    // Tells a layer with an empty list, which touches no named layer, from one whose row is
    // absent; both have a zero mask.
    std::array<bool, LayerMatrix::kLayerCount> hasRow{};
    for (const auto& [name, row] : rows.items()) {
        const int layer = settings.LayerByName(name);
        if (layer < 0) throw ContentError(at + ": row '" + name + "' names no layer of \"layers\"");
        if (!row.is_array()) throw ContentError(at + ": row '" + name + "' must be a list of layer names");
        hasRow[layer] = true;
        for (const Json& entry : row) {
            if (!entry.is_string())
                throw ContentError(at + ": row '" + name + "' holds " + JsonTypeName(entry) +
                                   ", expected a layer name");
            const int other = settings.LayerByName(entry.get<std::string>());
            if (other < 0) {
                throw ContentError(at + ": row '" + name + "' lists '" + entry.get<std::string>() +
                                   "', which names no layer");
            }
            // LayerByName returned 0 to 31, so the shift is in range, and a name listed twice sets
            // the same bit again.
            listed[layer] |= 1u << other;
        }
    }
    LayerMatrix matrix;
    for (int a = 0; a < LayerMatrix::kLayerCount; ++a) {
        // Unnamed layers need no row, and their pairs keep the touching default of a new matrix.
        if (names[a].empty()) continue;
        if (!hasRow[a]) throw ContentError(at + ": layer '" + names[a] + "' has no row");
        for (int b = 0; b < LayerMatrix::kLayerCount; ++b) {
            if (names[b].empty()) continue;
            // If layer 0 lists layer 3 but not the reverse, ab is true and ba false, so the
            // message names 0 as listing and 3 as missing.
            const bool ab = (listed[a] >> b & 1u) != 0;
            const bool ba = (listed[b] >> a & 1u) != 0;
            if (ab != ba) {
                const int lists = ab ? a : b, missing = ab ? b : a;
                throw ContentError(at + ": '" + names[lists] + "' lists '" + names[missing] + "' but '" +
                                   names[missing] + "' does not list '" + names[lists] +
                                   "' (the matrix must be symmetric)");
            }
            matrix.Set(a, b, ab);
        }
    }
    return matrix;
}

}  // namespace

int PhysicsSettings::LayerByName(const std::string& name) const
{
    // Unused slots hold empty names, so without this check an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < LayerMatrix::kLayerCount; ++i) {
        if (_names[i] == name) return i;
    }
    return -1;
}

std::unique_ptr<PhysicsSettings> PhysicsSettings::FromJson(const Json& json, const std::string& where)
{
    if (!json.is_object()) Fail(where, "the physics settings must be a JSON object");
    static const std::set<std::string> allowed{"layers", "collisions2D", "collisions3D", "gravity2D", "gravity3D"};
    for (const auto& [key, value] : json.items()) {
        if (allowed.count(key) == 0) {
            Fail(where,
                 "unknown key '" + key + "' (allowed: collisions2D, collisions3D, gravity2D, gravity3D, layers)");
        }
    }
    auto owned = std::make_unique<PhysicsSettings>();
    PhysicsSettings& settings = *owned;
    const auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array() || layers->size() != LayerMatrix::kLayerCount) {
        Fail(where, "'layers' must be a list of 32 layer names (\"\" for an unused layer)");
    }
    for (int i = 0; i < LayerMatrix::kLayerCount; ++i) {
        const Json& name = (*layers)[static_cast<std::size_t>(i)];
        if (!name.is_string())
            Fail(where, "'layers'[" + std::to_string(i) + "] must be a string, got " + JsonTypeName(name));
        const std::string text = name.get<std::string>();
        // The lookup comes before the name is stored, otherwise every name would find itself.
        // Empty names may repeat.
        if (!text.empty() && settings.LayerByName(text) >= 0) {
            Fail(where, "'layers': the name '" + text + "' is used twice");
        }
        settings._names[static_cast<std::size_t>(i)] = text;
    }
    const auto rows2D = json.find("collisions2D");
    if (rows2D == json.end()) Fail(where, "'collisions2D' is missing");
    settings._collisions2D = ReadMatrix(*rows2D, settings, where, "collisions2D");
    const auto rows3D = json.find("collisions3D");
    // Without its own table, 3D takes over the 2D matrix already read above.
    settings._collisions3D =
        rows3D == json.end() ? settings._collisions2D : ReadMatrix(*rows3D, settings, where, "collisions3D");
    NoReferenceContext none;
    try {
        // An absent gravity key leaves that member at its initial value. A FieldError from either
        // read leaves here as a ContentError.
        if (json.contains("gravity2D")) FieldCodec<Vector2>::Read(json["gravity2D"], settings._gravity2D, none);
        if (json.contains("gravity3D")) FieldCodec<Vector3>::Read(json["gravity3D"], settings._gravity3D, none);
    } catch (const FieldError& e) {
        Fail(where, std::string("gravity: ") + e.what());
    }
    return owned;
}

}  // namespace engine
