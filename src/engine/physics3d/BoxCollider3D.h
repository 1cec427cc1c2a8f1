#pragma once
// BoxCollider3D: a box of `_size` centred on `_center`, aligned with the object's axes.

#include "engine/physics3d/Collider3D.h"

namespace engine {

class BoxCollider3D : public Collider3D {
public:
    // Authored fields, the box shape built from them and its volume.
    void Reflect(Fields& f) override;
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const override;
    float Volume() const override { return _size.x * _size.y * _size.z; }

    // The box's full size; changing it rebuilds the body's shape before the next step.
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);

private:
    Vector3 _size{1.0f, 1.0f, 1.0f};
};

}  // namespace engine
