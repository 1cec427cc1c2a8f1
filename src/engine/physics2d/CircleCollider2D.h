#pragma once
// CircleCollider2D: a circle of `_radius` around the collider's offset.

#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    // Authored fields and the shape built from them (see ShapeSink2D).
    void Reflect(Fields& f) override;
    void BuildShapes(ShapeSink2D& sink) const override;

    // The radius; changing it rebuilds the fixture (contacts carry on).
    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    float _radius = 0.5f;
};

}  // namespace engine
