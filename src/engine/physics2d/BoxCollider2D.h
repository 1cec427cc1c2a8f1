#pragma once
// BoxCollider2D: an axis-aligned (in the object's space) rectangle of `_size` centred on
// the collider's offset.

#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    // Authored fields and the shape built from them (see ShapeSink2D).
    void Reflect(Fields& f) override;
    void BuildShapes(ShapeSink2D& sink) const override;

    // The full width and height; changing it rebuilds the fixtures (contacts carry on).
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size);

private:
    Vector2 _size{1.0f, 1.0f};
};

}  // namespace engine
