#pragma once
// Bone: one bone of a stick-figure skeleton. The bone is a capsule that starts at its
// object's position and runs `_length` along the local `_direction` (limbs hang along
// −y in the rest pose); `_radius` is the capsule's radius. The skeleton is a hierarchy
// of bone objects named Hips, Spine, Chest, Head, UpperArmL, LowerArmL, UpperArmR,
// LowerArmR, UpperLegL, LowerLegL, UpperLegR, LowerLegR.

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"

namespace engine {

class Bone : public Component {
public:
    float Length() const { return _length; }
    float Radius() const { return _radius; }
    Vector3 Direction() const { return _direction; }
    // World positions of the capsule's two ends.
    Vector3 Start() const { return GetTransform().Position(); }
    Vector3 End() const { return GetTransform().LocalToWorld(_direction * _length); }

    void Reflect(Fields& f) override { f("_length", _length)("_radius", _radius)("_direction", _direction); }

private:
    float _length = 0.5f;
    float _radius = 0.08f;
    Vector3 _direction{0, -1, 0};
};

}  // namespace engine
