/*
 * Answers path requests by translating nodes to ids, letting the graph's index search, and
 * translating the found ids back.
 */
#include "paths/BFSAlgorithm.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "paths/GraphIndex.h"

void BFSAlgorithm::Reflect(engine::Fields& f)
{
    f("graph", graph);
}

std::vector<Graph::NodeRef> BFSAlgorithm::FindShortestPath(const Graph::Node* startNode, const Graph::Node* targetNode)
{
    std::vector<Graph::NodeRef> path;
    Graph* searched = graph.Get();
    if (searched == nullptr || startNode == nullptr || targetNode == nullptr) {
        engine::Log::Warning("Graph, start node, or target node is null. Cannot find the shortest path.");
        return path;
    }
    // Answered without the index, so it holds even for a node that no edge mentions.
    if (startNode == targetNode) {
        path.emplace_back(const_cast<Graph::Node*>(startNode));
        return path;
    }
    // The index is owned by the graph; the search only uses its scratch buffers.
    GraphIndex& index = searched->Index();
    index.Search(index.NodeId(startNode), index.NodeId(targetNode), _ids);
    path.reserve(_ids.size());
    // Ids belong to one build of the index, so the same `index` reference maps them back.
    for (const int id : _ids) path.push_back(index.NodeRefAt(id));
    return path;
}
