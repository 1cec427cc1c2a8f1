#pragma once
// GroundClearance: how far a standing walker stays clear of a level's solid ground while
// its body's centre moves along a path segment. Walkers walk upright with their centre on
// the segment (the body is pulled onto it) and their capsule colliding with the ground, so
// a segment that passes a convex corner of the ground closer than the capsule reaches
// pushes the walker into that corner, and the pull back onto the segment holds it there:
// it stops for good. Surfaces the segment runs along (a slope, flat ground) only carry
// the walker and do not count; what counts is
//   - every convex corner of the ground (a corner of the solids' union, not one where two
//     pieces meet flush or the foot of a ramp): its distance to the capsule, and
//   - the capsule's core (the capsule without its rounding) entering a solid, which is a
//     segment running through the ground.
//
//     GroundClearance ground = GroundClearance::OfLevel(levelRoot, Layers::Enemy, matrix);
//     const StandingWalker walker = *StandingWalker::Of(enemyTemplateInstance);
//     const GroundClearance::Result r = ground.Along(a, b, walker);
//     if (r.Cuts()) ... the walker stalls near r.point
//
// A rounded capsule walking a slope presses into it a little (see Result::allowance); only
// deeper cuts count. The geometry is exact (no sampling): the capsule's core swept along the segment is a
// parallelogram, and a corner's clearance is its distance to that parallelogram less the
// capsule's radius.

#include "engine/core/Vector2.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class LayerMatrix;
class SceneObject;
}  // namespace engine

// The standing walker: an upright capsule around the body's centre.
struct StandingWalker {
    float halfHeight = 0.9f;  // from the centre to the top (or bottom) of the capsule
    float radius = 0.3f;
    engine::Vector2 offset;  // of the capsule's centre from the body's centre

    // The first capsule collider of `character` (or of its children), in world units (the
    // object's scale applied); none when it has no capsule.
    static std::optional<StandingWalker> Of(engine::SceneObject& character);
};

class GroundClearance {
public:
    // A clearance this far below the allowance is rounding, not a cut.
    static constexpr float kTolerance = 0.02f;

    // One convex solid in world space, with the name of the object it belongs to.
    struct Solid {
        std::vector<engine::Vector2> points;  // convex, either winding
        std::string name;
    };

    // The smallest clearance along a segment, and where it is.
    struct Result {
        float clearance = 0;  // negative: the capsule cuts into the ground this deep
        engine::Vector2 point;  // the corner, or the start of the segment when the core runs through a solid
        std::string solid;  // the object of that corner or solid
        bool throughSolid = false;  // the capsule's core enters a solid
        // How deep the walker may press into the ground here: a rounded capsule walking a
        // segment inclined by t, its centre as high above a surface of that incline as a
        // standing walker's is above flat ground, presses radius x (1 - cos t) into it, and
        // so into a corner of that surface (the top of a ramp); plus kTolerance.
        float allowance = kTolerance;
        // The walker would be pushed against a corner or through the ground here.
        bool Cuts() const { return clearance < -allowance; }
    };

    explicit GroundClearance(std::vector<Solid> solids);

    // The solid, static colliders under `root` that a character on `walkingLayer` touches
    // (by `layers`); triggers, colliders of moving bodies and colliders of inactive
    // objects are left out.
    static GroundClearance OfLevel(engine::SceneObject& root, int walkingLayer, const engine::LayerMatrix& layers);

    // The least clearance of `walker` with its centre anywhere on segment a–b; a clearance
    // of infinity when no corner or solid is near.
    Result Along(engine::Vector2 a, engine::Vector2 b, const StandingWalker& walker) const;

    const std::vector<Solid>& Solids() const { return _solids; }
    // The convex corners of the ground, each with the solid it belongs to.
    struct Corner {
        engine::Vector2 point;
        std::size_t solid;
    };
    const std::vector<Corner>& Corners() const { return _corners; }

private:
    bool InsideAnySolid(engine::Vector2 point) const;

    std::vector<Solid> _solids;
    std::vector<Corner> _corners;
};
