/*
 * Changes vectors in place, with an empty optional replaced by the value that has no effect: the
 * component itself when setting, zero when adding, an infinity when clamping. The axis clamps go
 * through ClampComponent and the whole-vector clamps call the axis clamps, so the rule for bounds
 * lives in one place. Nothing is kept between calls.
 */
#include "toolkit/VectorExtensions.h"

#include <limits>

namespace TeskWorks::Tools::Extensions {

void VectorExtensions::Set(engine::Vector3& v, OptionalFloat x, OptionalFloat y, OptionalFloat z)
{
    // A given zero is written and not taken as left out: Set(v, 5, {}, 0) on (1, 2, 3) gives (5,
    // 2, 0).
    v.x = x.value_or(v.x);
    v.y = y.value_or(v.y);
    v.z = z.value_or(v.z);
}

void VectorExtensions::Set(engine::Vector2& v, OptionalFloat x, OptionalFloat y)
{
    v.x = x.value_or(v.x);
    v.y = y.value_or(v.y);
}

void VectorExtensions::Add(engine::Vector3& v, OptionalFloat x, OptionalFloat y, OptionalFloat z)
{
    v.x += x.value_or(0.0f);
    v.y += y.value_or(0.0f);
    v.z += z.value_or(0.0f);
}

void VectorExtensions::Add(engine::Vector2& v, OptionalFloat x, OptionalFloat y)
{
    v.x += x.value_or(0.0f);
    v.y += y.value_or(0.0f);
}

float VectorExtensions::ClampComponent(float value, OptionalFloat min, OptionalFloat max)
{
    float lower = min.value_or(-std::numeric_limits<float>::infinity());
    float upper = max.value_or(std::numeric_limits<float>::infinity());
    // The lower bound is tested first, so with crossed bounds, min 3 and max 1, a value of 2 gives
    // 3. A NaN value fails both tests and comes back unchanged.
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

void VectorExtensions::ClampX(engine::Vector3& v, OptionalFloat min, OptionalFloat max)
{
    v.x = ClampComponent(v.x, min, max);
}
void VectorExtensions::ClampY(engine::Vector3& v, OptionalFloat min, OptionalFloat max)
{
    v.y = ClampComponent(v.y, min, max);
}
void VectorExtensions::ClampZ(engine::Vector3& v, OptionalFloat min, OptionalFloat max)
{
    v.z = ClampComponent(v.z, min, max);
}
void VectorExtensions::ClampX(engine::Vector2& v, OptionalFloat min, OptionalFloat max)
{
    v.x = ClampComponent(v.x, min, max);
}
void VectorExtensions::ClampY(engine::Vector2& v, OptionalFloat min, OptionalFloat max)
{
    v.y = ClampComponent(v.y, min, max);
}

void VectorExtensions::Clamp(engine::Vector3& v, OptionalFloat minX, OptionalFloat maxX, OptionalFloat minY,
                             OptionalFloat maxY, OptionalFloat minZ, OptionalFloat maxZ)
{
    ClampX(v, minX, maxX);
    ClampY(v, minY, maxY);
    ClampZ(v, minZ, maxZ);
}

void VectorExtensions::Clamp(engine::Vector2& v, OptionalFloat minX, OptionalFloat maxX, OptionalFloat minY,
                             OptionalFloat maxY)
{
    ClampX(v, minX, maxX);
    ClampY(v, minY, maxY);
}

}  // namespace TeskWorks::Tools::Extensions
