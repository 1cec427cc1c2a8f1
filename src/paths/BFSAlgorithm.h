#pragma once
// BFSAlgorithm: breadth-first shortest paths (fewest edges) on a Graph. Among equally
// short paths the result is the one whose nodes were reached first, which follows the
// order of the graph's edge list.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "paths/Graph.h"

#include <vector>

class BFSAlgorithm : public engine::Component {
public:
    // The graph searched.
    engine::Ref<Graph> graph;

    // The nodes from `startNode` to `targetNode`, both included; one node when they are
    // the same. Empty when the graph or a node is missing (with a warning) or when the
    // target cannot be reached.
    std::vector<Graph::NodeRef> FindShortestPath(const Graph::Node* startNode, const Graph::Node* targetNode);

    // Authored: "graph".
    void Reflect(engine::Fields& f) override;

private:
    std::vector<int> _ids;  // scratch: the node ids of the last search
};
