#pragma once
// CapsuleCollider3D: a capsule around `_center` along the object's x, y or z axis
// (`_direction` 0, 1 or 2), `_height` long from end to end, `_radius` thick.

#include "engine/physics3d/Collider3D.h"

namespace engine {

class CapsuleCollider3D : public Collider3D {
public:
    // Authored fields, the capsule shape built from them and its volume.
    void Reflect(Fields& f) override;
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    float Volume() const override;

    // Changing these rebuilds the body's shape before the next step.
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    void SetDirection(int axis);

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
