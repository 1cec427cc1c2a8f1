#pragma once
// SphereCollider3D: a sphere of `_radius` around `_center`.

#include "engine/physics3d/Collider3D.h"

namespace engine {

class SphereCollider3D : public Collider3D {
public:
    // Authored fields, the sphere shape built from them and its volume.
    void Reflect(Fields& f) override;
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    float Volume() const override;

    // Changing the radius rebuilds the body's shape before the next step.
    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    float _radius = 0.5f;
};

}  // namespace engine
