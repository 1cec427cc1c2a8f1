/*
 * Derives a piece's collider, picture and surface strip from one size and outline. OnBuilt checks
 * the size, takes the points from Corners for both collider and picture, and then has ShapeSurface
 * place the strip. Components the object lacks are skipped.
 */
#include "flow/LevelPiece.h"

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/SceneObject.h"

#include <cmath>

namespace {
constexpr float kDegreesPerRadian = 57.29577951f;
}  // namespace

void LevelPiece::Reflect(engine::Fields& f)
{
    f("_size", _size)("_outline", _outline)("_surface", _surface)("_surfaceThickness", _surfaceThickness);
}

std::vector<engine::Vector2> LevelPiece::Corners() const
{
    const float x = _size.x * 0.5f;
    const float y = _size.y * 0.5f;
    switch (_outline) {
    case Outline::RampHighLeft:
        return {{-x, -y}, {x, -y}, {-x, y}};
    case Outline::RampHighRight:
        return {{-x, -y}, {x, -y}, {x, y}};
    case Outline::Box:
        break;
    }
    // Box leaves the switch and returns here, as would a value outside the enum.
    return {{-x, -y}, {x, -y}, {x, y}, {-x, y}};
}

void LevelPiece::OnBuilt()
{
    // Written as a negated comparison so that NaN is refused too; the divisions below rely on
    // non-zero sizes.
    if (!(_size.x > 0.0f) || !(_size.y > 0.0f)) {
        throw engine::FieldError("_size must be above 0 in both directions, got [" + std::to_string(_size.x) + ", " +
                                 std::to_string(_size.y) + "]");
    }
    const std::vector<engine::Vector2> corners = Corners();
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetSize(_size);
    if (auto* polygon = GetComponent<engine::PolygonCollider2D>()) polygon->SetPoints(corners);
    if (auto* picture = GetComponent<engine::SpriteRenderer>()) {
        engine::SpriteShape& shape = picture->InlineShape();
        shape.size = _size;
        if (_outline != Outline::Box) {
            // Polygon points are fractions of the shape's box.
            shape.points.clear();
            for (const engine::Vector2 corner : corners) {
                // For size 5 by 2 the corner (2.5, -1) becomes (0.5, -0.5).
                shape.points.push_back({corner.x / _size.x, corner.y / _size.y});
            }
        }
    }
    ShapeSurface();
}

void LevelPiece::ShapeSurface() const
{
    engine::SpriteRenderer* surface = _surface.Get();
    if (surface == nullptr) return;
    engine::Transform& strip = surface->GetTransform();
    const float depth = strip.LocalPosition().z;
    const float half = _surfaceThickness * 0.5f;
    if (_outline == Outline::Box) {
        // The strip is positioned by its centre: with height 2 and thickness 0.3 it sits at 0.85,
        // which puts its top edge at 1.
        strip.SetLocalPosition({0.0f, _size.y * 0.5f - half, depth});
        strip.SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        surface->InlineShape().size = {_size.x, _surfaceThickness};
        return;
    }
    // The slope runs through the box's centre; the strip lies half its thickness inside.
    const float length = std::hypot(_size.x, _size.y);
    const float side = _outline == Outline::RampHighLeft ? 1.0f : -1.0f;
    // Unit normal pointing out of the slope. A RampHighLeft of 4 by 3 has length 5 and normal
    // (0.6, 0.8), so a 0.3 thick strip is centred at (-0.09, -0.12) and turned by about -36.9
    // degrees; the mirrored ramp flips the sign of x and of the angle.
    const engine::Vector2 outward{side * _size.y / length, _size.x / length};
    strip.SetLocalPosition({-outward.x * half, -outward.y * half, depth});
    strip.SetLocalEulerAngles({0.0f, 0.0f, -side * std::atan2(_size.y, _size.x) * kDegreesPerRadian});
    surface->InlineShape().size = {length, _surfaceThickness};
}
