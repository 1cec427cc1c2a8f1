/*
 * LevelWalkerOf turns a character into the name, capsule and layer that CheckPathClearance then
 * measures along the edges of a graph. Problems are appended to the caller's list, so several
 * graphs can share one.
 */
#include "app/PathClearanceRule.h"

#include "actors/CharacterWalker.h"
#include "actors/EnemyMovement.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/scene/SceneObject.h"
#include "paths/Graph.h"

#include <cstdio>
#include <map>
#include <set>
#include <utility>

namespace flingkeep {
namespace {

std::string Fixed(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::string Point(engine::Vector2 p)
{
    return "(" + Fixed(p.x) + ", " + Fixed(p.y) + ")";
}

std::string NodeText(const Graph::Node& node)
{
    return node.NodeName() + " " + Point(node.GetTransform().Position().ToVector2());
}

}  // namespace

std::optional<LevelWalker> LevelWalkerOf(engine::SceneObject& character)
{
    const CharacterWalker* walker = character.FindInChildren<CharacterWalker>(true);
    if (walker == nullptr) return std::nullopt;
    const std::optional<StandingWalker> shape = StandingWalker::Of(walker->Owner());
    if (!shape) return std::nullopt;
    // The name is also the key by which CheckPathClearance merges repeated reports.
    return LevelWalker{dynamic_cast<const EnemyMovement*>(walker) != nullptr ? "enemy" : "friendly character", *shape,
                       walker->WalkingLayer()};
}

void CheckPathClearance(const std::string& where, engine::SceneObject& level, Graph& graph,
                        const std::vector<LevelWalker>& walkers, const engine::LayerMatrix& layers,
                        std::vector<std::string>& problems)
{
    // Built when a walker first needs its layer, then reused for the later edges and walkers of
    // this call.
    std::map<int, GroundClearance> grounds;
    std::set<std::pair<const Graph::Node*, const Graph::Node*>> seen;
    for (const Graph::Edge& edge : graph.edges) {
        const Graph::Node* from = edge.fromNode.Get();
        const Graph::Node* to = edge.toNode.Get();
        if (from == nullptr || to == nullptr) continue;  // reported by the path checks
        // Ordering the two pointers gives A-B and B-A the same key, so a two-way link is measured
        // once, in the direction met first.
        if (!seen.insert({std::min(from, to), std::max(from, to)}).second) continue;
        const engine::Vector2 a = from->GetTransform().Position().ToVector2();
        const engine::Vector2 b = to->GetTransform().Position().ToVector2();
        std::set<std::string> reported;
        for (const LevelWalker& walker : walkers) {
            auto ground = grounds.find(walker.layer);
            if (ground == grounds.end()) {
                ground = grounds.emplace(walker.layer, GroundClearance::OfLevel(level, walker.layer, layers)).first;
            }
            const GroundClearance::Result r = ground->second.Along(a, b, walker.shape);
            // Cuts is tested first, so a walker that fits does not use up its name. Once one
            // "enemy" is reported on this segment, further enemies are skipped even if their
            // capsules differ; the next segment starts with an empty set.
            if (!r.Cuts() || !reported.insert(walker.name).second) continue;
            // Full sizes are printed from half sizes: radius 0.30 and half height 0.90 read "0.60
            // x 1.80".
            const std::string capsule = Fixed(2 * walker.shape.radius) + " x " + Fixed(2 * walker.shape.halfHeight);
            const std::string what = r.throughSolid ? "passes through '" + r.solid + "'"
                                                    : "clears the ground by " + Fixed(r.clearance) + " at the corner " +
                                                          Point(r.point) + " of '" + r.solid + "'";
            problems.push_back(where + ": segment " + NodeText(*from) + " - " + NodeText(*to) + ": a standing " +
                               walker.name + " (capsule " + capsule + ") " + what + "; it would stall there");
        }
    }
}

}  // namespace flingkeep
