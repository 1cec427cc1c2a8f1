#pragma once
// VectorExtensions: per-component operations on 2- and 3-vectors. Optional values may
// be left out; a left-out value leaves its component unchanged.

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <optional>

namespace TeskWorks::Tools::Extensions {

class VectorExtensions {
public:
    using OptionalFloat = std::optional<float>;

    // Copies with the third, second or first component set to 0.
    static engine::Vector3 GetXY(const engine::Vector3& v) { return {v.x, v.y, 0.0f}; }
    static engine::Vector3 GetXZ(const engine::Vector3& v) { return {v.x, 0.0f, v.z}; }
    static engine::Vector3 GetYZ(const engine::Vector3& v) { return {0.0f, v.y, v.z}; }
    // The 2-vector (x, z).
    static engine::Vector2 xzVector2(const engine::Vector3& v) { return {v.x, v.z}; }

    // Overwrites the given components in place.
    static void Set(engine::Vector3& v, OptionalFloat x = {}, OptionalFloat y = {}, OptionalFloat z = {});
    static void Set(engine::Vector2& v, OptionalFloat x = {}, OptionalFloat y = {});
    static void SetX(engine::Vector3& v, float x) { Set(v, x, {}, {}); }
    static void SetY(engine::Vector3& v, float y) { Set(v, {}, y, {}); }
    static void SetZ(engine::Vector3& v, float z) { Set(v, {}, {}, z); }
    static void SetXY(engine::Vector3& v, float x, float y) { Set(v, x, y, {}); }
    static void SetXZ(engine::Vector3& v, float x, float z) { Set(v, x, {}, z); }
    static void SetYZ(engine::Vector3& v, float y, float z) { Set(v, {}, y, z); }

    // Adds the given values to the components in place.
    static void Add(engine::Vector3& v, OptionalFloat x = {}, OptionalFloat y = {}, OptionalFloat z = {});
    static void Add(engine::Vector2& v, OptionalFloat x = {}, OptionalFloat y = {});
    static void AddX(engine::Vector3& v, float x) { Add(v, x, {}, {}); }
    static void AddY(engine::Vector3& v, float y) { Add(v, {}, y, {}); }
    static void AddZ(engine::Vector3& v, float z) { Add(v, {}, {}, z); }
    static void AddXY(engine::Vector3& v, float x, float y) { Add(v, x, y, {}); }
    static void AddXZ(engine::Vector3& v, float x, float z) { Add(v, x, {}, z); }
    static void AddYZ(engine::Vector3& v, float y, float z) { Add(v, {}, y, z); }

    // Clamps one component; a left-out bound is minus or plus infinity. Below the lower
    // bound gives the lower bound, else above the upper bound the upper one.
    static void ClampX(engine::Vector3& v, OptionalFloat min = {}, OptionalFloat max = {});
    static void ClampY(engine::Vector3& v, OptionalFloat min = {}, OptionalFloat max = {});
    static void ClampZ(engine::Vector3& v, OptionalFloat min = {}, OptionalFloat max = {});
    static void ClampX(engine::Vector2& v, OptionalFloat min = {}, OptionalFloat max = {});
    static void ClampY(engine::Vector2& v, OptionalFloat min = {}, OptionalFloat max = {});
    // ClampX, then ClampY, then ClampZ.
    static void Clamp(engine::Vector3& v, OptionalFloat minX = {}, OptionalFloat maxX = {}, OptionalFloat minY = {},
                      OptionalFloat maxY = {}, OptionalFloat minZ = {}, OptionalFloat maxZ = {});
    static void Clamp(engine::Vector2& v, OptionalFloat minX = {}, OptionalFloat maxX = {}, OptionalFloat minY = {},
                      OptionalFloat maxY = {});

    // One component clamped as ClampX describes.
    static float ClampComponent(float value, OptionalFloat min, OptionalFloat max);
};

}  // namespace TeskWorks::Tools::Extensions
