/*
 * Answers nearest-edge, nearest-node and shortest-path queries from data prepared in one Build.
 * Build records the edge ends it saw, numbers the nodes, packs the neighbour lists and fills the
 * grids; IsCurrent later compares that record with the live lists. The queries do not check this
 * themselves, so IsCurrent has to be asked first and Build run again when it says no. The grids
 * only rule out distant candidates, and ties go to the earlier list entry, so the order in which
 * cells are visited does not affect the answer.
 */
#include "paths/GraphIndex.h"

#include "engine/core/EngineObject.h"
#include "engine/scene/Transform.h"
#include "paths/PathGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

using engine::Vector3;

namespace {
bool IsFinite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The box covers x and y only, as minimum x, minimum y, maximum x, maximum y: ends (3, 1) and (1,
// 4) give 1, 1, 3, 4.
UniformGrid::Box BoxOf(Vector3 a, Vector3 b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}
}  // namespace

// ---- one edge list ----------------------------------------------------------------

void GraphIndex::EdgeSet::Build(const std::vector<Graph::Edge>& edges)
{
    // Nearest returns edges from this copy through edgeIndex. Edges with a missing node get no
    // segment, so the two numberings can differ: if edge 1 of three is broken, segment 1 has
    // edgeIndex 2.
    _edges = edges;
    _segments.clear();
    std::vector<UniformGrid::Box> boxes;
    double totalLength = 0;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const Graph::Node* from = edges[i].fromNode.Get();
        const Graph::Node* to = edges[i].toNode.Get();
        if (from == nullptr || to == nullptr) continue;
        const Vector3 a = from->GetTransform().Position();
        const Vector3 b = to->GetTransform().Position();
        _segments.push_back({a, b, static_cast<int>(i)});
        boxes.push_back(BoxOf(a, b));
        totalLength += Vector3::Distance(a, b);
    }
    const float meanLength =
        _segments.empty() ? 1.0f : static_cast<float>(totalLength / static_cast<double>(_segments.size()));
    // Cells are as wide as the mean edge, so lengths 2 and 4 give cells of 3. The lower limit
    // keeps the size above zero when every edge has zero length.
    _grid.Build(boxes, std::max(meanLength, 1.0e-3f));
    _seen.assign(_segments.size(), 0);
    _stamp = 0;
}

void GraphIndex::EdgeSet::Consider(int segment, Vector3 point, float threshold, int& best, float& bestDistance,
                                   Vector3& bestPoint) const
{
    const Segment& s = _segments[static_cast<std::size_t>(segment)];
    const Vector3 p = PathGeometry::NearestPointOnSegment(s.a, s.b, point);
    const float d = Vector3::Distance(point, p);
    // Written as a negation so that a NaN distance is rejected too, along with one exactly at the
    // threshold.
    if (!(d < threshold)) return;
    // The earlier edge wins a tie, as in a scan of the list in order.
    if (best < 0 || d < bestDistance || (d == bestDistance && segment < best)) {
        best = segment;
        bestDistance = d;
        bestPoint = p;
    }
}

Graph::NearestEdgeSample GraphIndex::EdgeSet::Nearest(Vector3 point, float threshold) const
{
    Graph::NearestEdgeSample result;
    // No distance is below a zero or negative threshold, and a NaN threshold also fails this test.
    if (_segments.empty() || !(threshold > 0.0f)) return result;
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    Vector3 bestPoint = Vector3::Zero();

    bool scanned = false;
    if (IsFinite(point) && std::isfinite(threshold)) {
        // A point closer than the threshold differs by less than the threshold in x and in y, so
        // this square of cells is enough. With the grid starting at x = 0 and cells of 2, point.x
        // = 5 and threshold 2 span 3 to 7, which is columns 1 to 3.
        const int c0 = std::max(_grid.ColumnOf(point.x - threshold), 0);
        const int c1 = std::min(_grid.ColumnOf(point.x + threshold), _grid.Columns() - 1);
        const int r0 = std::max(_grid.RowOf(point.y - threshold), 0);
        const int r1 = std::min(_grid.RowOf(point.y + threshold), _grid.Rows() - 1);
        // A square wholly outside the grid has an inverted range and counts as 0 cells; the loops
        // below then do nothing and the result stays empty. The wide type keeps the product from
        // overflowing.
        const long long cells = c1 < c0 || r1 < r0 ? 0 : static_cast<long long>(c1 - c0 + 1) * (r1 - r0 + 1);
        // When the square covers more cells than there are segments, the plain scan further down
        // is less work.
        if (cells <= static_cast<long long>(_segments.size())) {
            // A segment can be listed in several cells, and the stamp lets it be measured once per
            // query without clearing _seen each time. When the counter wraps to 0 the old marks
            // are wiped, as they could match new stamps. This scratch is written even though the
            // method is const, so queries on one set must not overlap in time.
            if (++_stamp == 0) {
                std::fill(_seen.begin(), _seen.end(), 0);
                _stamp = 1;
            }
            for (int r = r0; r <= r1; ++r) {
                for (int c = c0; c <= c1; ++c) {
                    for (const int* it = _grid.CellBegin(c, r); it != _grid.CellEnd(c, r); ++it) {
                        if (_seen[static_cast<std::size_t>(*it)] == _stamp) continue;
                        _seen[static_cast<std::size_t>(*it)] = _stamp;
                        Consider(*it, point, threshold, best, bestDistance, bestPoint);
                    }
                }
            }
            scanned = true;
        }
    }
    // Also the way for an infinite threshold or a non-finite point, from which no cell range can
    // be computed.
    if (!scanned) {
        for (int i = 0; i < static_cast<int>(_segments.size()); ++i) {
            Consider(i, point, threshold, best, bestDistance, bestPoint);
        }
    }
    if (best >= 0) {
        result.edge = _edges[static_cast<std::size_t>(_segments[static_cast<std::size_t>(best)].edgeIndex)];
        result.nearestPoint = bestPoint;
        result.distance = bestDistance;
    }
    return result;
}

// ---- nodes and search ---------------------------------------------------------------

int GraphIndex::AddNode(const Graph::NodeRef& node)
{
    // emplace leaves an existing entry alone, so a node keeps the id of its first appearance,
    // which is also its place in _nodes. Edges A-B and B-C give A 0, B 1 and C 2.
    const auto [it, added] = _ids.emplace(node.Get(), static_cast<int>(_nodes.size()));
    if (added) _nodes.push_back(node);
    return it->second;
}

// Gives -1 for null and for a node that is on no complete path edge, such as one used only by
// floor edges. Search takes -1 as "no path".
int GraphIndex::NodeId(const Graph::Node* node) const
{
    if (node == nullptr) return -1;
    const auto it = _ids.find(node);
    return it == _ids.end() ? -1 : it->second;
}

// Stores two entries per edge, from before to, in list order. Missing nodes are stored as well,
// with id 0, so that IsCurrent can walk the lists and the record in step.
void GraphIndex::Watch(const std::vector<Graph::Edge>& edges)
{
    for (const Graph::Edge& e : edges) {
        for (const Graph::NodeRef* ref : {&e.fromNode, &e.toNode}) {
            const Graph::Node* node = ref->Get();
            _builtFrom.push_back(node);
            _builtAddresses.push_back(ref->Address());
            _builtIds.push_back(node != nullptr ? node->InstanceId() : 0);
        }
    }
}

// The tests go from cheap to costly: sizes, then stored addresses, then two shared counters, and
// only then the nodes.
bool GraphIndex::IsCurrent(const std::vector<Graph::Edge>& edges, const std::vector<Graph::Edge>& floorEdges) const
{
    // Each edge left two entries: 3 path edges and 2 floor edges make 10.
    if (_builtFrom.size() != 2 * (edges.size() + floorEdges.size())) return false;
    // The same node addresses in the same order (a list edited in place differs here).
    const void* const* address = _builtAddresses.data();
    for (const std::vector<Graph::Edge>* list : {&edges, &floorEdges}) {
        for (const Graph::Edge& e : *list) {
            if (e.fromNode.Address() != address[0] || e.toNode.Address() != address[1]) return false;
            address += 2;
        }
    }
    const std::uint64_t moves = _changes != nullptr ? _changes->transformMoves : 0;
    const std::uint64_t endings = engine::EngineObject::EndedLifeCount();
    // Build clears _checked, so the first call after it always looks at the nodes.
    if (_checked && moves == _checkedMoves && endings == _checkedEndings) return true;

    // Something moved or died somewhere: look at the nodes themselves. A node that was
    // destroyed reads as nullptr, and a new object at its address has another id.
    std::size_t i = 0;
    for (const std::vector<Graph::Edge>* list : {&edges, &floorEdges}) {
        for (const Graph::Edge& e : *list) {
            for (const Graph::Node* node : {e.fromNode.Get(), e.toNode.Get()}) {
                if (node != _builtFrom[i] || (node != nullptr && node->InstanceId() != _builtIds[i])) return false;
                ++i;
            }
        }
    }
    // Every watched node is one of those, so it is alive and its transform can be read.
    const bool unmoved = std::all_of(_watched.begin(), _watched.end(), [](const WatchedTransform& w) {
        return w.transform->ChangeCount() == w.changeCount;
    });
    // Remembering the counters after a good look means that movement elsewhere in the scene costs
    // one full look, not one per query.
    if (unmoved) {
        _checked = true;
        _checkedMoves = moves;
        _checkedEndings = endings;
    }
    return unmoved;
}

void GraphIndex::Build(const std::vector<Graph::Edge>& edges, const std::vector<Graph::Edge>& floorEdges)
{
    _builtFrom.clear();
    _builtAddresses.clear();
    _builtIds.clear();
    _watched.clear();
    _changes = nullptr;
    _checked = false;
    // Watching comes first because the loop below takes its nodes from _builtFrom, path and floor
    // edges alike.
    Watch(edges);
    Watch(floorEdges);
    {
        std::unordered_set<const Graph::Node*> seen;
        for (const Graph::Node* node : _builtFrom) {
            // Nodes shared by several edges are watched once.
            if (node != nullptr && seen.insert(node).second) {
                _watched.push_back({&node->GetTransform(), node->GetTransform().ChangeCount()});
                _changes = &node->GetTransform().Owner().Changes();
            }
        }
    }
    _nodes.clear();
    _ids.clear();
    _points.clear();
    std::vector<std::pair<int, int>> links;  // (from id, to id) in edge order
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const Graph::Edge& e = edges[i];
        if (!e.fromNode || !e.toNode) continue;
        const int from = AddNode(e.fromNode);
        const int to = AddNode(e.toNode);
        links.emplace_back(from, to);
    }
    // Neighbour lists: a stable bucket sort by fromNode keeps the edge order.
    _neighbourOffsets.assign(_nodes.size() + 1, 0);
    // Counts go one slot to the right so that the running sum turns them into start offsets. For
    // three nodes and links 0-1, 0-2, 1-0 the counts are 0, 2, 1, 0 and the offsets 0, 2, 3, 3:
    // node 0 owns entries 0 and 1, node 1 owns entry 2, node 2 none.
    for (const auto& [from, to] : links) ++_neighbourOffsets[static_cast<std::size_t>(from) + 1];
    for (std::size_t i = 1; i < _neighbourOffsets.size(); ++i) _neighbourOffsets[i] += _neighbourOffsets[i - 1];
    _neighbours.resize(links.size());
    // A write cursor per node, copied so that the offsets survive the filling. In the example
    // above the neighbours become 1, 2, 0.
    std::vector<std::size_t> fill(_neighbourOffsets.begin(), _neighbourOffsets.end() - 1);
    for (const auto& [from, to] : links) _neighbours[fill[static_cast<std::size_t>(from)]++] = to;

    // fromNodes in order of first appearance: their rank breaks distance ties.
    std::vector<char> isPoint(_nodes.size(), 0);
    int edgeIndex = 0;
    for (const Graph::Edge& e : edges) {
        if (e.fromNode && e.toNode) {
            const int from = _ids[e.fromNode.Get()];
            if (!isPoint[static_cast<std::size_t>(from)]) {
                isPoint[static_cast<std::size_t>(from)] = 1;
                _points.push_back({e.fromNode->GetTransform().Position(), from, edgeIndex});
            }
        }
        // Skipped edges count too, so edgeIndex stays the position in the authored list.
        ++edgeIndex;
    }
    std::vector<UniformGrid::Box> boxes;
    boxes.reserve(_points.size());
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const NodePoint& p : _points) {
        boxes.push_back({p.position.x, p.position.y, p.position.x, p.position.y});
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
        minY = std::min(minY, p.position.y), maxY = std::max(maxY, p.position.y);
    }
    float cell = 1.0f;
    if (!_points.empty()) {
        // Twice the side of the area per point gives about four evenly spread points per cell: 100
        // points on 400 square units make cells of 4 by 4. The lower limit covers a single point
        // or points on a horizontal or vertical line, whose area is 0.
        const float area = std::max((maxX - minX) * (maxY - minY), 1.0e-6f);
        cell = std::sqrt(area / static_cast<float>(_points.size())) * 2.0f;
    }
    _pointGrid.Build(boxes, cell);

    _path.Build(edges);
    _floor.Build(floorEdges);

    // The search scratch is indexed by node id, so it is sized anew with the ids. Marks of 0 mean
    // unvisited, since the first search uses stamp 1.
    _parent.assign(_nodes.size(), -1);
    _visited.assign(_nodes.size(), 0);
    _visitStamp = 0;
    _queue.clear();
    // A node enters the queue at most once per search, so this capacity is enough.
    _queue.reserve(_nodes.size());
}

void GraphIndex::ConsiderPoint(int index, Vector3 point, int& best, float& bestDistance) const
{
    const NodePoint& p = _points[static_cast<std::size_t>(index)];
    const float d = Vector3::Distance(p.position, point);
    // The first candidate is taken whatever its distance, so a non-empty point list always yields
    // a node.
    if (best < 0 || d < bestDistance || (d == bestDistance && index < best)) {
        best = index;
        bestDistance = d;
    }
}

Graph::Node* GraphIndex::NearestNode(Vector3 point) const
{
    if (_points.empty()) return nullptr;
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    // No cell can be computed from such a point. With a NaN coordinate every later comparison is
    // false, so the first point remains the answer.
    if (!IsFinite(point)) {
        for (int i = 0; i < static_cast<int>(_points.size()); ++i) ConsiderPoint(i, point, best, bestDistance);
    } else {
        // Rings of cells around the point's cell (clamped into the grid), until no cell
        // left to visit can hold a node as near as (or nearer than) the best one found.
        const int columns = _pointGrid.Columns();
        const int rows = _pointGrid.Rows();
        // A point outside the grid starts from the border cell nearest to it.
        const int pc = std::clamp(_pointGrid.ColumnOf(point.x), 0, columns - 1);
        const int pr = std::clamp(_pointGrid.RowOf(point.y), 0, rows - 1);
        const float size = _pointGrid.CellSize();
        auto visit = [&](int c, int r) {
            if (c < 0 || r < 0 || c >= columns || r >= rows) return;
            for (const int* it = _pointGrid.CellBegin(c, r); it != _pointGrid.CellEnd(c, r); ++it) {
                ConsiderPoint(*it, point, best, bestDistance);
            }
        };
        // The number of the last ring that still touches the grid: in 10 columns and 4 rows,
        // starting at column 2 and row 1, it is 7.
        const int reach = std::max({pc, columns - 1 - pc, pr, rows - 1 - pr});
        const float none = std::numeric_limits<float>::infinity();
        for (int k = 0; k <= reach; ++k) {
            if (k == 0) {
                visit(pc, pr);
            } else {
                // The two full rows include the corners and the columns below leave them out, so
                // each cell is visited once: 8 cells in ring 1, 16 in ring 2.
                for (int c = pc - k; c <= pc + k; ++c) {
                    visit(c, pr - k);
                    visit(c, pr + k);
                }
                for (int r = pr - k + 1; r <= pr + k - 1; ++r) {
                    visit(pc - k, r);
                    visit(pc + k, r);
                }
            }
            // Nothing has been found to compare with the bound, so the next ring is needed in any
            // case.
            if (best < 0) continue;
            // Nodes in cells beyond ring k lie at least this far from the point in x-y (a
            // side that has reached the edge of the grid has nothing beyond it).
            const float left = pc - k <= 0 ? none : point.x - (_pointGrid.MinX() + static_cast<float>(pc - k) * size);
            const float right =
                pc + k >= columns - 1 ? none : _pointGrid.MinX() + static_cast<float>(pc + k + 1) * size - point.x;
            const float below = pr - k <= 0 ? none : point.y - (_pointGrid.MinY() + static_cast<float>(pr - k) * size);
            const float above =
                pr + k >= rows - 1 ? none : _pointGrid.MinY() + static_cast<float>(pr + k + 1) * size - point.y;
            // Height can only add to a distance, so the x-y bound also holds in 3D. With the grid
            // starting at x = 0, cells of 2, pc = 3, k = 1 and point.x = 7, left is 7 - 4 = 3 and
            // right is 10 - 7 = 3. Once all four sides are at the edge the bound is infinite and
            // the loop ends.
            const float bound = std::min({left, right, below, above});
            // A small margin keeps rounding at cell borders from hiding an equally near node.
            if (bestDistance + 1.0e-4f * (1.0f + bestDistance) < bound) break;
        }
    }
    return best < 0 ? nullptr : _nodes[static_cast<std::size_t>(_points[static_cast<std::size_t>(best)].node)].Get();
}

// Fills path with node ids from start to target, or leaves it empty when an id is negative or the
// target is out of reach. Neighbours are tried in edge order, which decides between equally short
// paths.
void GraphIndex::Search(int start, int target, std::vector<int>& path)
{
    path.clear();
    if (start < 0 || target < 0) return;
    if (start == target) {
        path.push_back(start);
        return;
    }
    // A new stamp makes all earlier visited marks stale at once; the array is cleared only when
    // the counter wraps.
    if (++_visitStamp == 0) {
        std::fill(_visited.begin(), _visited.end(), 0);
        _visitStamp = 1;
    }
    _queue.clear();
    _queue.push_back(start);
    _visited[static_cast<std::size_t>(start)] = _visitStamp;
    // The start has no parent, and this -1 ends the walk back from the target.
    _parent[static_cast<std::size_t>(start)] = -1;
    bool found = false;
    // A node's parent is fixed when it is first reached, so the search may stop as soon as
    // the target is reached instead of when it leaves the queue: the path is the same.
    for (std::size_t head = 0; head < _queue.size() && !found; ++head) {
        const int front = _queue[head];
        for (const int* it = NeighboursBegin(front); it != NeighboursEnd(front); ++it) {
            const auto n = static_cast<std::size_t>(*it);
            if (_visited[n] == _visitStamp) continue;
            _visited[n] = _visitStamp;
            _parent[n] = front;
            if (*it == target) {
                found = true;
                break;
            }
            _queue.push_back(*it);
        }
    }
    if (!found) return;
    // Parents lead from target to start, hence the reversal: for 0 to 2 to 5 the walk collects 5,
    // 2, 0.
    for (int at = target; at != -1; at = _parent[static_cast<std::size_t>(at)]) path.push_back(at);
    std::reverse(path.begin(), path.end());
}
