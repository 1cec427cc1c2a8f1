#pragma once
// PathClearanceRule: the level rule that every walker clears the ground along every path
// segment. A walker walks upright with its body's centre on the segment; where a segment
// passes a convex corner of the ground closer than its capsule reaches, or runs through
// the ground, the walker is pushed against the ground and stops there for good. The walkers
// checked are the characters a level brings (its spawner's templates, its friends placed by
// hand), each with its own capsule and walking layer (GroundClearance measures them).
//
// A problem reads:
//   levels/level_07.json: Graph on 'Level07_Rescue/Paths': segment Ridge1 (-6.20, 3.90) -
//   StepTop (-2.90, 1.90): a standing Enemy (capsule 0.60 x 1.80) clears the ground by
//   -0.15 at the corner (-6.00, 3.00) of 'Ridge'; it would stall there

#include "paths/GroundClearance.h"

#include <string>
#include <vector>

namespace engine {
class LayerMatrix;
class SceneObject;
}  // namespace engine
class Graph;

namespace flingkeep {

// One kind of walker of a level: its name (for the message), capsule and walking layer.
struct LevelWalker {
    std::string name;
    StandingWalker shape;
    int layer = 0;
};

// The walker of `character` (its CharacterWalker and capsule), or none.
std::optional<LevelWalker> LevelWalkerOf(engine::SceneObject& character);

// Appends one problem per segment of `graph` (both directions counted once) and kind of
// walker that the segment pushes against the ground (GroundClearance::Result::Cuts).
// `where` names the graph.
void CheckPathClearance(const std::string& where, engine::SceneObject& level, Graph& graph,
                        const std::vector<LevelWalker>& walkers, const engine::LayerMatrix& layers,
                        std::vector<std::string>& problems);

}  // namespace flingkeep
