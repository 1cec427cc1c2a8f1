/*
 * Turns a walker's position and destination into a list of nodes by combining nearest-edge and
 * nearest-node lookups on the graph with searches by the path algorithm. Queries fill empty
 * references from the component's own object first, so they do not depend on OnCreate having run.
 */
#include "paths/LevelPathsGraph.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"

#include <string>

void LevelPathsGraph::Reflect(engine::Fields& f)
{
    f("_graph", _graph)("_bfsAlgorithm", _bfsAlgorithm)("_startNode", _startNode)("_targetNode", _targetNode);
    f.Method("Test", [this] { Test(); });
}

void LevelPathsGraph::OnCreate()
{
    Singleton<LevelPathsGraph>::OnCreate();
    ResolveParts();
}

void LevelPathsGraph::ResolveParts()
{
    if (!_graph) _graph = GetComponent<Graph>();
    if (!_bfsAlgorithm) _bfsAlgorithm = GetComponent<BFSAlgorithm>();
    // Comes last because it passes on the graph reference filled above; a graph already set on the
    // algorithm is kept.
    if (_bfsAlgorithm && !_bfsAlgorithm->graph) _bfsAlgorithm->graph = _graph;
}

std::vector<Graph::NodeRef> LevelPathsGraph::CalculateShortestPath(engine::Vector3 position, engine::Vector3 dest,
                                                                   float minDistance)
{
    ResolveParts();
    if (!_graph || !_bfsAlgorithm) {
        engine::Log::Warning("Graph, start node, or target node is null. Cannot find the shortest path.");
        return {};
    }
    const Graph::NearestEdgeSample sample = NearestEdge(position, minDistance);
    Graph::Node* target = NearestNode(dest);
    // With the walker on edge A-B and the target C beyond B, the search from A gives A, B, C and
    // the one from B gives B, C; the three-node path is returned. If one end has no path, its
    // empty result loses to the other.
    if (sample.edge) {
        std::vector<Graph::NodeRef> pathA = _bfsAlgorithm->FindShortestPath(sample.edge->fromNode.Get(), target);
        std::vector<Graph::NodeRef> pathB = _bfsAlgorithm->FindShortestPath(sample.edge->toNode.Get(), target);
        // The longer of the two begins with the edge under the walker; A on a tie.
        return pathA.size() < pathB.size() ? pathB : pathA;
    }
    // No edge lies within minDistance, so the path starts at the nearest node.
    return _bfsAlgorithm->FindShortestPath(NearestNode(position), target);
}

Graph::NearestEdgeSample LevelPathsGraph::NearestEdge(engine::Vector3 point, float distanceThreshold)
{
    ResolveParts();
    return _graph ? _graph->NearestEdge(point, distanceThreshold) : Graph::NearestEdgeSample{};
}

Graph::Node* LevelPathsGraph::NearestNode(engine::Vector3 position)
{
    ResolveParts();
    return _graph ? _graph->NearestNode(position) : nullptr;
}

Graph::NearestEdgeSample LevelPathsGraph::NearestEdgeFloor(engine::Vector3 point, float distanceThreshold)
{
    ResolveParts();
    return _graph ? _graph->NearestEdgeFloor(point, distanceThreshold) : Graph::NearestEdgeSample{};
}

void LevelPathsGraph::Test()
{
    ResolveParts();
    const std::string startName = _startNode ? _startNode->NodeName() : std::string("null");
    const std::string targetName = _targetNode ? _targetNode->NodeName() : std::string("null");
    std::vector<Graph::NodeRef> path;
    if (_bfsAlgorithm) path = _bfsAlgorithm->FindShortestPath(_startNode.Get(), _targetNode.Get());
    // A missing algorithm also ends here, since the path then stays empty.
    if (path.empty()) {
        engine::Log::Info("No path found between {} and {}", startName, targetName);
        return;
    }
    engine::Log::Info("Shortest path from {} to {}:", startName, targetName);
    for (const Graph::NodeRef& node : path) {
        engine::Log::Info(node ? node->NodeName() : std::string("null"));
    }
}
