/*
 * Answers nearest-edge, nearest-node and path queries from its own flat copy of a graph's edges,
 * with no index to keep in step. CalculateShortestPath combines the others: it snaps the position
 * to an edge, or failing that to a node, snaps the destination to a node, and runs a breadth-first
 * search between them. Edges added to the graph later do not reach the copy, so build it once the
 * graph is complete. Both nodes of an edge must be alive during a query, since positions are read
 * through them.
 */
#pragma once
// ScanPaths: the path queries answered the plain way — every query walks every edge, and
// the search scans every edge for each node it reaches. The benchmark measures the
// indexed queries against it, and the tests check that both give the same answers.

#include "paths/Graph.h"
#include "paths/PathGeometry.h"

#include <deque>
#include <limits>
#include <unordered_map>
#include <vector>

class ScanPaths {
public:
    explicit ScanPaths(const Graph& graph) : _edges(graph.edges) {}
    explicit ScanPaths(std::vector<Graph::Edge> edges) : _edges(std::move(edges)) {}

    static engine::Vector3 At(const Graph::NodeRef& node) { return node->GetTransform().Position(); }

    Graph::NearestEdgeSample NearestEdge(engine::Vector3 point, float threshold) const
    {
        Graph::NearestEdgeSample result;
        float best = std::numeric_limits<float>::max();
        for (const Graph::Edge& e : _edges) {
            const engine::Vector3 p = PathGeometry::NearestPointOnSegment(At(e.fromNode), At(e.toNode), point);
            const float d = engine::Vector3::Distance(point, p);
            // Both tests are strict: among equally near edges the first in the list wins, and an
            // edge exactly at the threshold is not caught. With nothing caught, the result has no
            // edge.
            if (d < best && d < threshold) {
                result.edge = e;
                result.nearestPoint = p;
                result.distance = d;
                best = d;
            }
        }
        return result;
    }

    const Graph::Node* NearestNode(engine::Vector3 point) const
    {
        const Graph::Node* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (const Graph::Edge& e : _edges) {
            // Only start nodes are measured, so a node that no edge leaves is never returned. An
            // empty list gives null.
            const float d = engine::Vector3::Distance(At(e.fromNode), point);
            if (d < bestDistance) {
                bestDistance = d;
                best = e.fromNode.Get();
            }
        }
        return best;
    }

    std::vector<const Graph::Node*> FindShortestPath(const Graph::Node* start, const Graph::Node* target) const
    {
        std::vector<const Graph::Node*> path;
        if (start == nullptr || target == nullptr) return path;
        std::deque<const Graph::Node*> queue{start};
        // Doubles as the visited set, so a cycle cannot queue a node twice. The path found has the
        // fewest edges, not the least length.
        std::unordered_map<const Graph::Node*, const Graph::Node*> parent{{start, nullptr}};
        while (!queue.empty()) {
            const Graph::Node* front = queue.front();
            queue.pop_front();
            if (front == target) break;
            for (const Graph::Edge& e : _edges) {
                if (e.fromNode.Get() == front && parent.count(e.toNode.Get()) == 0) {
                    queue.push_back(e.toNode.Get());
                    parent[e.toNode.Get()] = front;
                }
            }
        }
        if (parent.count(target) == 0) return path;
        for (const Graph::Node* at = target; at != start; at = parent[at]) path.insert(path.begin(), at);
        path.insert(path.begin(), start);
        return path;
    }

    std::vector<const Graph::Node*> CalculateShortestPath(engine::Vector3 position, engine::Vector3 dest,
                                                          float minDistance) const
    {
        const Graph::NearestEdgeSample sample = NearestEdge(position, minDistance);
        const Graph::Node* target = NearestNode(dest);
        if (sample.edge) {
            auto a = FindShortestPath(sample.edge->fromNode.Get(), target);
            auto b = FindShortestPath(sample.edge->toNode.Get(), target);
            // The longer list wins and a tie keeps the path from fromNode. An unreachable target
            // gives an empty list, so an end that does reach it is preferred.
            return a.size() < b.size() ? b : a;
        }
        return FindShortestPath(NearestNode(position), target);
    }

private:
    std::vector<Graph::Edge> _edges;
};
