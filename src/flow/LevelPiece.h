#pragma once
// LevelPiece: shapes one piece of a level's scenery — a block of ground, a ramp, a wall,
// a bridge, a pit — from its size, so that a level places a piece template with a size
// instead of repeating its collider, picture and surface strip.
//
// When its template has been built, the piece sets, on its own object, the size of a
// BoxCollider2D (or the triangle of a PolygonCollider2D) and of the SpriteRenderer's
// shape, and lays the surface strip (a child's SpriteRenderer, such as the grass) along
// the top of the block or the slope of the ramp, its top edge on the piece's outline.
//
//   {"type": "LevelPiece", "fields": {"_size": [5, 2], "_outline": "RampHighLeft",
//                                     "_surface": {"ref": "grass"}}}

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}

class LevelPiece : public engine::Component {
public:
    // Box: a rectangle. RampHighLeft: a right triangle whose slope falls from the top left
    // corner to the bottom right one. RampHighRight: its mirror image.
    enum class Outline { Box, RampHighLeft, RampHighRight };

    Outline GetOutline() const { return _outline; }
    engine::Vector2 Size() const { return _size; }
    // The outline's corners in the object's space, counter-clockwise.
    std::vector<engine::Vector2> Corners() const;

    // Authored: "_size", "_outline", "_surface" (optional), "_surfaceThickness".
    void Reflect(engine::Fields& f) override;
    // Shapes the collider, the picture and the surface strip (see the header comment).
    void OnBuilt() override;

private:
    void ShapeSurface() const;

    engine::Vector2 _size{1.0f, 1.0f};
    Outline _outline = Outline::Box;
    engine::Ref<engine::SpriteRenderer> _surface;
    float _surfaceThickness = 0.3f;
};

ENGINE_ENUM_NAMES(LevelPiece::Outline, {"Box", LevelPiece::Outline::Box},
                  {"RampHighLeft", LevelPiece::Outline::RampHighLeft},
                  {"RampHighRight", LevelPiece::Outline::RampHighRight});
