#pragma once
// PhysicsSettings: the layer names and the layer matrices of both physics worlds, read from
// content/physics.json.
//
// Format:
//   {"layers": [32 names, "" for an unused layer],
//    "collisions2D": {"<layer name>": ["<layer name>", ...], ...},   every named layer, symmetric
//    "collisions3D": {...},                                          optional, as collisions2D
//    "gravity2D": [x, y], "gravity3D": [x, y, z]}                    optional
// A row lists the layers its layer touches; if A lists B, B must list A. Unused layers touch
// every layer. Without a physics.json every layer touches every layer.

#include "engine/core/Json.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/scene/Asset.h"

#include <array>
#include <memory>
#include <string>

namespace engine {

class PhysicsSettings : public Asset {
public:
    // Every layer unnamed and touching every layer; the standard gravities.
    PhysicsSettings() = default;

    // Reads the settings; throws ContentError naming `where` and the faulty entry.
    static std::unique_ptr<PhysicsSettings> FromJson(const Json& json, const std::string& where);

    // The 32 layer names ("" for unused ones).
    const std::array<std::string, LayerMatrix::kLayerCount>& LayerNames() const { return _names; }
    // The layer with this name, or -1.
    int LayerByName(const std::string& name) const;

    // The layer matrices and gravities of the two worlds.
    const LayerMatrix& Collisions2D() const { return _collisions2D; }
    const LayerMatrix& Collisions3D() const { return _collisions3D; }
    Vector2 Gravity2D() const { return _gravity2D; }
    Vector3 Gravity3D() const { return _gravity3D; }

private:
    std::array<std::string, LayerMatrix::kLayerCount> _names{};
    LayerMatrix _collisions2D;
    LayerMatrix _collisions3D;
    Vector2 _gravity2D{0.0f, -9.81f};
    Vector3 _gravity3D{0.0f, -9.81f, 0.0f};
};

}  // namespace engine
