#pragma once
// CapsuleCollider2D: a capsule filling a `_size` rectangle, rounded at the ends of its
// long axis (`_direction`); one collider built of two circles and a box. When the size
// is as wide as it is long it is a circle.

#include "engine/physics2d/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
public:
    // Authored fields and the shapes built from them (see ShapeSink2D).
    void Reflect(Fields& f) override;
    void BuildShapes(ShapeSink2D& sink) const override;

    // The rectangle the capsule fills and its long axis; changing them rebuilds the fixtures.
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);
    CapsuleDirection2D Direction() const { return _direction; }
    void SetDirection(CapsuleDirection2D direction);

private:
    Vector2 _size{0.5f, 1.0f};
    CapsuleDirection2D _direction = CapsuleDirection2D::Vertical;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CapsuleDirection2D, {"Vertical", engine::CapsuleDirection2D::Vertical},
                  {"Horizontal", engine::CapsuleDirection2D::Horizontal});
