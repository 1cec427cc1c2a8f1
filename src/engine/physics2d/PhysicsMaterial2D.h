#pragma once
// PhysicsMaterial2D: surface properties shared by 2D colliders, loaded from a content JSON
// file such as content/materials/bouncy.json: {"friction": 0.4, "bounciness": 0.8}.
//
// Two touching colliders combine their friction as sqrt(f1 * f2) and their bounciness as
// max(b1, b2). A collider without a material uses friction 0.4 and bounciness 0.

#include "engine/core/Json.h"
#include "engine/scene/Asset.h"

#include <memory>
#include <string>

namespace engine {

class PhysicsMaterial2D : public Asset {
public:
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.0f;

    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(float friction, float bounciness) : _friction(friction), _bounciness(bounciness) {}

    // Friction (0: ice) and bounciness (0: none, 1: elastic).
    float Friction() const { return _friction; }
    float Bounciness() const { return _bounciness; }

    // Reads {"friction": f, "bounciness": b} (both optional, both zero or more); throws
    // ContentError naming `where` and the faulty key.
    static std::unique_ptr<PhysicsMaterial2D> FromJson(const Json& json, const std::string& where);

private:
    float _friction = kDefaultFriction;
    float _bounciness = kDefaultBounciness;
};

}  // namespace engine
