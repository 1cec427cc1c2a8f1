/*
 * Evaluates a keyed curve as cubic Hermite segments and checks its keys on the two ways in, a
 * vector built in code or a JSON asset. Both ways reject key times that do not strictly increase,
 * and Evaluate relies on that to find its segment and to divide by the segment's length. Load also
 * requires finite numbers.
 */
#include "engine/animation/Curve.h"

#include "engine/platform/JsonRecord.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Index of the first key whose time is not above the one before it, or 0 when all increase.
std::size_t FirstKeyOutOfOrder(const std::vector<CurveKey>& keys)
{
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The negated test also catches NaN and equal times. Index 0 has no predecessor, so 0 is
        // free to mean "in order".
        if (!(keys[i].time > keys[i - 1].time)) return i;
    }
    return 0;
}

}  // namespace

Curve::Curve(std::vector<CurveKey> keys) : _keys(std::move(keys))
{
    if (const std::size_t bad = FirstKeyOutOfOrder(_keys)) {
        throw std::invalid_argument("curve key " + std::to_string(bad) + ": its time must be above the time before");
    }
}

float Curve::Evaluate(float time) const
{
    if (_keys.empty()) return 0.0f;
    if (std::isnan(time) || time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The end checks above leave time strictly between the first and last keys, so this search
    // stops inside the vector.
    std::size_t next = 1;
    while (_keys[next].time < time) ++next;
    const CurveKey& a = _keys[next - 1];
    const CurveKey& b = _keys[next];
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit of time while s runs 0 to 1, hence the factor span. Keys (0, 0, out 2)
    // and (1, 1, in 0) at 0.5 give 0.125 * 2 + 0.5 * 1 = 0.75.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

std::unique_ptr<Curve> Curve::Load(AssetSource& source)
{
    auto curve = std::make_unique<Curve>();
    JsonRecord::ReadContent(source.ReadJson(), *curve, source.path);
    if (const std::size_t bad = FirstKeyOutOfOrder(curve->_keys)) {
        throw ContentError(source.path + ": keys[" + std::to_string(bad) +
                           "].time: key times must increase (this key is not after the one before)");
    }
    // Increasing times can still end in infinity, and the order check never looks at values or
    // tangents.
    for (std::size_t i = 0; i < curve->_keys.size(); ++i) {
        const CurveKey& k = curve->_keys[i];
        if (!std::isfinite(k.time) || !std::isfinite(k.value) || !std::isfinite(k.inTangent) ||
            !std::isfinite(k.outTangent)) {
            throw ContentError(source.path + ": keys[" + std::to_string(i) + "]: expected finite numbers");
        }
    }
    return curve;
}

}  // namespace engine
