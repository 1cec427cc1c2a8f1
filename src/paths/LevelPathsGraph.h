#pragma once
// LevelPathsGraph: the level's path graph as walkers reach it (one per level, through
// the singleton lookup). Walkers pass their 2D position with z = 0.

#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "paths/BFSAlgorithm.h"
#include "paths/Graph.h"

#include <vector>

class LevelPathsGraph : public Singleton<LevelPathsGraph> {
public:
    // The path a walker at `position` is to follow towards `dest`: from the ends of the
    // edge under it (within `minDistance`) the longer of the two searches, the one from
    // the edge's fromNode on equal length; off the graph, from the nearest node. Empty
    // when there is no path.
    std::vector<Graph::NodeRef> CalculateShortestPath(engine::Vector3 position, engine::Vector3 dest,
                                                      float minDistance);

    // Straight to the graph.
    Graph::NearestEdgeSample NearestEdge(engine::Vector3 point, float distanceThreshold);
    Graph::Node* NearestNode(engine::Vector3 position);
    Graph::NearestEdgeSample NearestEdgeFloor(engine::Vector3 point, float distanceThreshold);

    // Test tool: searches from `_startNode` to `_targetNode` and logs the path.
    void Test();

    Graph* GetGraph() const { return _graph.Get(); }
    BFSAlgorithm* Search() const { return _bfsAlgorithm.Get(); }

    // Registers as the instance; fills empty references from this object.
    void OnCreate() override;
    // Authored: "_graph", "_bfsAlgorithm", "_startNode", "_targetNode"; method Test.
    void Reflect(engine::Fields& f) override;

private:
    // Fills the two references from the same object when the template left them empty.
    void ResolveParts();

    engine::Ref<Graph> _graph;
    engine::Ref<BFSAlgorithm> _bfsAlgorithm;
    Graph::NodeRef _startNode;
    Graph::NodeRef _targetNode;
};
