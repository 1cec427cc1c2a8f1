/*
 * Turns a JSON object into a PhysicsMaterial2D, starting from the default friction and bounciness
 * and overwriting just the keys present. The first bad key or value throws, so the caller gets a
 * complete material or none.
 */
#include "engine/physics2d/PhysicsMaterial2D.h"

#include "engine/scene/ContentError.h"
#include "engine/scene/FieldCodec.h"

#include <cmath>

namespace engine {

std::unique_ptr<PhysicsMaterial2D> PhysicsMaterial2D::FromJson(const Json& json, const std::string& where)
{
    if (!json.is_object()) throw ContentError(where + ": a physics material must be a JSON object");
    auto material = std::make_unique<PhysicsMaterial2D>();
    for (const auto& [key, value] : json.items()) {
        // Pointing at the field lets one read and one range check serve both keys.
        float* target = key == "friction"     ? &material->_friction
                        : key == "bounciness" ? &material->_bounciness
                                              : nullptr;
        if (target == nullptr)
            throw ContentError(where + ": unknown key '" + key + "' (allowed: bounciness, friction)");
        try {
            *target = ReadFloat(value);
        } catch (const FieldError& e) {
            throw ContentError(where + ": '" + key + "': " + e.what());
        }
        // Infinity and NaN are refused along with negatives; 0 passes.
        if (!std::isfinite(*target) || *target < 0.0f) {
            throw ContentError(where + ": '" + key + "' must be a number of zero or more");
        }
    }
    return material;
}

}  // namespace engine
