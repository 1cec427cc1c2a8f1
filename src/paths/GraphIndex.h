#pragma once
// GraphIndex: what the path queries need, computed once from a Graph's edge lists: node
// ids, neighbour lists in edge order, node and segment positions, and grids of segments
// and nodes. Answers exactly what a scan of the edge lists in order would answer
// (including ties: the earlier edge wins).
//
// Owned by its Graph. Positions are taken at build time; `IsCurrent` tells whether the
// index still describes the graph (the same edges, every node alive and unmoved), so the
// Graph rebuilds it before answering from old geometry. Edges with a missing node are
// left out.

#include "engine/core/Vector3.h"
#include "paths/Graph.h"
#include "paths/UniformGrid.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class GraphIndex {
public:
    // Indexes both edge lists.
    void Build(const std::vector<Graph::Edge>& edges, const std::vector<Graph::Edge>& floorEdges);

    // The edge lists hold the same nodes as at the last Build, in the same order, and none
    // of those nodes was destroyed or moved (directly or through a parent) since.
    bool IsCurrent(const std::vector<Graph::Edge>& edges, const std::vector<Graph::Edge>& floorEdges) const;

    // Nodes of the path edges, by id.
    int NodeCount() const { return static_cast<int>(_nodes.size()); }
    // The id of a node of the path edges, or -1.
    int NodeId(const Graph::Node* node) const;
    Graph::Node* NodeAt(int id) const { return _nodes[static_cast<std::size_t>(id)].Get(); }
    const Graph::NodeRef& NodeRefAt(int id) const { return _nodes[static_cast<std::size_t>(id)]; }
    // Ids of a node's neighbours (the toNodes of its edges, in edge order).
    const int* NeighboursBegin(int id) const
    {
        return _neighbours.data() + _neighbourOffsets[static_cast<std::size_t>(id)];
    }
    const int* NeighboursEnd(int id) const
    {
        return _neighbours.data() + _neighbourOffsets[static_cast<std::size_t>(id) + 1];
    }

    // The fromNode nearest to `point` (earliest edge on a tie), or nullptr.
    Graph::Node* NearestNode(engine::Vector3 point) const;
    // Nearest path edge / floor edge strictly closer than `threshold`.
    Graph::NearestEdgeSample NearestEdge(engine::Vector3 point, float threshold) const
    {
        return _path.Nearest(point, threshold);
    }
    Graph::NearestEdgeSample NearestFloorEdge(engine::Vector3 point, float threshold) const
    {
        return _floor.Nearest(point, threshold);
    }

    // Breadth-first search from node id `start` to `target`; fills `path` with the node
    // ids from start to target (empty when unreachable). Uses scratch buffers of the index.
    void Search(int start, int target, std::vector<int>& path);

private:
    // One edge list with its segments and grid.
    class EdgeSet {
    public:
        void Build(const std::vector<Graph::Edge>& edges);
        Graph::NearestEdgeSample Nearest(engine::Vector3 point, float threshold) const;

    private:
        struct Segment {
            engine::Vector3 a, b;
            int edgeIndex;  // position in the authored list
        };
        void Consider(int segment, engine::Vector3 point, float threshold, int& best, float& bestDistance,
                      engine::Vector3& bestPoint) const;

        std::vector<Graph::Edge> _edges;
        std::vector<Segment> _segments;
        UniformGrid _grid;
        mutable std::vector<std::uint32_t> _seen;
        mutable std::uint32_t _stamp = 0;
    };

    struct NodePoint {
        engine::Vector3 position;
        int node;  // node id
        int firstEdge;  // first edge with this node as fromNode
    };

    int AddNode(const Graph::NodeRef& node);
    void Watch(const std::vector<Graph::Edge>& edges);

    // What the index was built from: both edge lists' nodes in order (nullptr where a node
    // was missing), and each distinct node's transform with its change count then.
    struct WatchedTransform {
        const engine::Transform* transform;
        std::uint64_t changeCount;
    };
    std::vector<const Graph::Node*> _builtFrom;
    std::vector<const void*> _builtAddresses;  // the Refs' own addresses, live or not
    std::vector<std::uint64_t> _builtIds;  // instance ids (0 for none): no reused address passes
    std::vector<WatchedTransform> _watched;
    // The nodes' runtime's count of moved transforms and the count of ended object lives
    // when the index was last found current: while both stand still, no node can have
    // moved or died. No counters: no node was watched.
    const engine::ChangeCounters* _changes = nullptr;
    mutable std::uint64_t _checkedMoves = 0;
    mutable std::uint64_t _checkedEndings = 0;
    mutable bool _checked = false;
    void ConsiderPoint(int index, engine::Vector3 point, int& best, float& bestDistance) const;

    std::vector<Graph::NodeRef> _nodes;
    std::unordered_map<const Graph::Node*, int> _ids;
    std::vector<std::size_t> _neighbourOffsets;
    std::vector<int> _neighbours;
    std::vector<NodePoint> _points;  // fromNodes, in order of first appearance
    UniformGrid _pointGrid;
    EdgeSet _path;
    EdgeSet _floor;

    std::vector<int> _parent;
    std::vector<std::uint32_t> _visited;
    std::uint32_t _visitStamp = 0;
    std::vector<int> _queue;
};
