#pragma once
// Curve: a value over time given by keys with tangents, evaluated piecewise as cubic
// Hermite segments (each key's out-tangent leaves it, the next key's in-tangent arrives),
// like the curves of animation editors. Before the first key the curve holds the first
// value, after the last key the last; with no keys it reads 0.
//
// content/curves/<name>.json:
//   {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
//             {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}
// Tangents are slopes (value per unit of time) and default to 0; key times must increase.

#include "engine/scene/Asset.h"
#include "engine/scene/FieldCodec.h"

#include <memory>
#include <vector>

namespace engine {

struct AssetSource;

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    void Reflect(Fields& f) { f("time", time)("value", value)("inTangent", inTangent)("outTangent", outTangent); }
};

class Curve : public Asset {
public:
    Curve() = default;
    // Throws std::invalid_argument when the key times do not increase.
    explicit Curve(std::vector<CurveKey> keys);

    // The curve's value at `time`.
    float Evaluate(float time) const;
    const std::vector<CurveKey>& Keys() const { return _keys; }

    // The JSON fields ("keys").
    void Reflect(Fields& f) { f("keys", _keys); }
    // The asset loader: a ContentError names the file and the key at fault.
    static std::unique_ptr<Curve> Load(AssetSource& source);

private:
    std::vector<CurveKey> _keys;
};

}  // namespace engine
