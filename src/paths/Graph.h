#pragma once
// Graph: the walkable paths of a level. Two directed edge lists over spline nodes (on
// the children of the graph object): `edges`, on which walkers walk and search, and
// `floorEdges`, which a falling walker looks for when it lands. An undirected segment is
// stored as two directed edges.
//
// The queries use an index built from the edge lists on first use (node ids, neighbour
// lists, a grid of segments and nodes). Before each query the index checks that it still
// describes the graph — the same edges (also after a direct edit of the lists), every
// node alive and where it was — and is rebuilt if not, so the answers are always those
// of a scan over the current node positions, also while level pieces move.

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/platform/SplineNode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class GraphIndex;

class Graph : public engine::Component {
public:
    // A node of the graph: a point in the level with an identity and a name. Content
    // names a node object ({"ref": "NodeA"}) that carries a SplineNode.
    using Node = engine::SplineNode;
    using NodeRef = engine::Ref<Node>;

    // One directed edge.
    class Edge {
    public:
        NodeRef fromNode;
        NodeRef toNode;

        // Authored as {"fromNode": {"ref": "NodeA"}, "toNode": {"ref": "NodeB"}}.
        void Reflect(engine::Fields& f) { f("fromNode", fromNode)("toNode", toNode); }
        // The same two nodes, in the same direction.
        bool operator==(const Edge& other) const { return fromNode == other.fromNode && toNode == other.toNode; }
    };

    // The answer of a nearest-edge query.
    class NearestEdgeSample {
    public:
        // The nearest edge within the threshold, or none.
        std::optional<Edge> edge;
        // The point of that edge nearest to the query point (zero without an edge).
        engine::Vector3 nearestPoint = engine::Vector3::Zero();
        // Distance from the query point to nearestPoint (0 without an edge).
        float distance = 0.0f;
    };

    // A graph without edges; the index is made on the first query.
    Graph();
    ~Graph() override;

    // The path edges and the floor edges, as authored.
    std::vector<Edge> edges;
    std::vector<Edge> floorEdges;

    // ---- authoring ----------------------------------------------------------------
    // Appends (from, to) and (to, from) unless `edges` already holds (from, to).
    void AddEdge(Node* fromNode, Node* toNode);
    // Removes every (from, to) and (to, from) from `edges`.
    void RemoveEdge(Node* fromNode, Node* toNode);
    // The same two operations on `floorEdges`.
    void AddFloorEdge(Node* fromNode, Node* toNode);
    void RemoveFloorEdge(Node* fromNode, Node* toNode);
    // Logs the number of duplicate pairs in `edges` as an information line; changes nothing.
    void RemoveDuplicateEdges();
    // Every node of `edges`, once each, in order of first appearance.
    std::vector<NodeRef> GetVertices() const;
    // Drops the index at once after changing `edges` or `floorEdges` directly (queries
    // notice such a change anyway).
    void MarkEdgesChanged();

    // ---- queries --------------------------------------------------------------------
    // The toNode of every edge whose fromNode is `node`, in list order.
    std::vector<NodeRef> GetNeighbors(const Node* node);
    // The fromNode nearest to `point` over all edges (the earlier edge on a tie); none
    // when there are no edges.
    Node* NearestNode(engine::Vector3 point);
    // The edge of `edges` nearest to `point` closer than `distanceThreshold` (strictly),
    // the earlier edge on a tie.
    NearestEdgeSample NearestEdge(engine::Vector3 point, float distanceThreshold);
    // The same over `floorEdges`.
    NearestEdgeSample NearestEdgeFloor(engine::Vector3 point, float distanceThreshold);

    // The query index, built on first use (for the search and for tools).
    GraphIndex& Index();

    // Authored: "edges" and "floorEdges", each [{"fromNode": {"ref": ...}, "toNode": ...}].
    void Reflect(engine::Fields& f) override;

private:
    bool IsIndexCurrent() const;

    std::unique_ptr<GraphIndex> _index;
};
