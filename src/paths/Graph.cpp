/*
 * Edits two directed edge lists and answers spatial and neighbour queries through a lazily built
 * index. The edit methods share the helpers Add and Remove and then drop the index. Queries go
 * through Index(), which rebuilds it when it is absent or no longer matches the lists. GetVertices
 * and RemoveDuplicateEdges scan `edges` directly and do not touch the index.
 */
#include "paths/Graph.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "paths/GraphIndex.h"

#include <algorithm>
#include <string>

namespace {
bool Holds(const std::vector<Graph::Edge>& list, const Graph::Node* from, const Graph::Node* to)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const Graph::Edge& e) { return e.fromNode.Get() == from && e.toNode.Get() == to; });
}

// On an empty list, adding A to B stores (A,B) and (B,A); adding B to A afterwards finds (B,A) and
// changes nothing.
void Add(std::vector<Graph::Edge>& list, Graph::Node* from, Graph::Node* to)
{
    // Only the given direction is looked for: an existing reverse edge is duplicated.
    if (Holds(list, from, to)) return;
    list.push_back({Graph::NodeRef(from), Graph::NodeRef(to)});
    list.push_back({Graph::NodeRef(to), Graph::NodeRef(from)});
}

void Remove(std::vector<Graph::Edge>& list, const Graph::Node* from, const Graph::Node* to)
{
    // Both directions go at once, along with any repeated copies, whichever way round the nodes
    // are given.
    std::erase_if(list, [&](const Graph::Edge& e) {
        const Graph::Node* a = e.fromNode.Get();
        const Graph::Node* b = e.toNode.Get();
        return (a == from && b == to) || (a == to && b == from);
    });
}
}  // namespace

// Defined here, where GraphIndex is a complete type, because the unique_ptr member needs that to
// delete it.
Graph::Graph() = default;
Graph::~Graph() = default;

void Graph::Reflect(engine::Fields& f)
{
    f("edges", edges)("floorEdges", floorEdges);
}

void Graph::AddEdge(Node* fromNode, Node* toNode)
{
    Add(edges, fromNode, toNode);
    // The index is dropped even when Add found the edge and changed nothing; the cost is one
    // rebuild on the next query.
    MarkEdgesChanged();
}

void Graph::RemoveEdge(Node* fromNode, Node* toNode)
{
    Remove(edges, fromNode, toNode);
    MarkEdgesChanged();
}

void Graph::AddFloorEdge(Node* fromNode, Node* toNode)
{
    Add(floorEdges, fromNode, toNode);
    MarkEdgesChanged();
}

void Graph::RemoveFloorEdge(Node* fromNode, Node* toNode)
{
    Remove(floorEdges, fromNode, toNode);
    MarkEdgesChanged();
}

void Graph::RemoveDuplicateEdges()
{
    int duplicates = 0;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        // Counts pairs, not surplus edges: three equal edges give 3, from pairs (0,1), (0,2) and
        // (1,2).
        for (std::size_t j = i + 1; j < edges.size(); ++j) {
            if (edges[i].fromNode.Get() == edges[j].fromNode.Get() && edges[i].toNode.Get() == edges[j].toNode.Get()) {
                ++duplicates;
            }
        }
    }
    engine::Log::Info(std::to_string(duplicates));
}

std::vector<Graph::NodeRef> Graph::GetVertices() const
{
    std::vector<NodeRef> vertices;
    auto addOnce = [&](const NodeRef& node) {
        // A linear search keeps the order of first appearance, at a cost that grows with edges
        // times vertices.
        if (std::none_of(vertices.begin(), vertices.end(), [&](const NodeRef& v) { return v.Get() == node.Get(); })) {
            vertices.push_back(node);
        }
    };
    for (const Edge& e : edges) {
        addOnce(e.fromNode);
        addOnce(e.toNode);
    }
    return vertices;
}

void Graph::MarkEdgesChanged()
{
    // Destroys the index, so a reference obtained from Index() must not be used after this call.
    _index.reset();
}

bool Graph::IsIndexCurrent() const
{
    return _index != nullptr && _index->IsCurrent(edges, floorEdges);
}

GraphIndex& Graph::Index()
{
    if (!IsIndexCurrent()) {
        // A stale index object is reused and rebuilt in place; a new one is made only when none
        // exists.
        if (_index == nullptr) _index = std::make_unique<GraphIndex>();
        _index->Build(edges, floorEdges);
    }
    return *_index;
}

std::vector<Graph::NodeRef> Graph::GetNeighbors(const Node* node)
{
    std::vector<NodeRef> neighbours;
    GraphIndex& index = Index();
    const int id = index.NodeId(node);
    // A negative id means the index does not know the node, so it has no neighbours.
    if (id < 0) return neighbours;
    for (const int* it = index.NeighboursBegin(id); it != index.NeighboursEnd(id); ++it) {
        // The references are copied out, so the caller may change edges while walking the result.
        neighbours.push_back(index.NodeRefAt(*it));
    }
    return neighbours;
}

Graph::Node* Graph::NearestNode(engine::Vector3 point)
{
    return Index().NearestNode(point);
}

Graph::NearestEdgeSample Graph::NearestEdge(engine::Vector3 point, float distanceThreshold)
{
    return Index().NearestEdge(point, distanceThreshold);
}

Graph::NearestEdgeSample Graph::NearestEdgeFloor(engine::Vector3 point, float distanceThreshold)
{
    return Index().NearestFloorEdge(point, distanceThreshold);
}
