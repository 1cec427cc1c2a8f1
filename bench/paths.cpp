// Path queries on a level-sized graph of 1,000 directed edges: the indexed queries of
// Graph / BFSAlgorithm / LevelPathsGraph against a plain scan of the edge lists (kept
// here), which answers each query by walking every edge, and searches by scanning every
// edge for each node it reaches. Before timing, both answer the same queries and must
// agree; the program ends with the speed ratio of a walker's re-plan.

#include "app/AllTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Runtime.h"
#include "paths/BFSAlgorithm.h"
#include "paths/Graph.h"
#include "paths/LevelPathsGraph.h"
#include "paths/PathGeometry.h"

#include "bench/PathScan.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

using engine::Vector3;

namespace {

// ---- the level ---------------------------------------------------------------------------
constexpr int kEdgeCount = 1000;
// A walker nearer than this to an edge plans from both ends of that edge; at this distance or
// beyond it plans from the nearest node.
constexpr float kCatchDistance = 0.6f;

struct Query {
    Vector3 position;
    Vector3 destination;
};

// A play field of ground lanes and ramps: nodes on a jittered lattice over x in [-8, 8],
// y in [0, 14], joined to lattice neighbours until the graph holds 1,000 directed edges.
struct Level {
    Level()
    {
        flingkeep::RegisterAllTypes();
        engine::Log::SetConsoleOutput(false);
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeSettings{FLINGKEEP_CONTENT_DIR, 7});
        engine::SceneObject& root = runtime->CreateObject("Paths");
        graph = root.AddComponent<Graph>();
        search = root.AddComponent<BFSAlgorithm>();
        search->graph = graph;
        paths = root.AddComponent<LevelPathsGraph>();

        // Node jitter, ramps and queries all draw from this one stream in that order, so an extra
        // draw anywhere changes everything generated after it.
        engine::RandomSource random(7);
        constexpr int columns = 26, rows = 14;
        std::vector<Graph::Node*> nodes;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                engine::SceneObject& node =
                    runtime->CreateObject("N" + std::to_string(r) + "_" + std::to_string(c), &root);
                // Columns are 16 / 25 = 0.64 apart and rows 1.0 apart. The jitter can bring
                // neighbours no closer than 0.44 in x and 0.6 in y, so they never swap places
                // along a lane. The float factor comes first, which keeps the division by 25 from
                // being an integer one.
                node.GetTransform().SetPosition({-8.0f + 16.0f * c / (columns - 1) + random.Float(-0.1f, 0.1f),
                                                 r * 1.0f + random.Float(-0.2f, 0.2f), 0});
                nodes.push_back(node.AddComponent<engine::SplineNode>());
            }
        }
        // Nodes were pushed row by row, so at(2, 3) is index 2 * 26 + 3 = 55. The index is not
        // checked, so callers must keep r and c in range.
        auto at = [&](int r, int c) { return nodes[static_cast<std::size_t>(r * columns + c)]; };
        // Lanes first (every row joined along x), then ramps between rows at random.
        for (int r = 0; r < rows && static_cast<int>(graph->edges.size()) < kEdgeCount; ++r) {
            for (int c = 0; c + 1 < columns && static_cast<int>(graph->edges.size()) < kEdgeCount; ++c) {
                graph->AddEdge(at(r, c), at(r, c + 1));
            }
        }
        while (static_cast<int>(graph->edges.size()) < kEdgeCount) {
            const int r = random.Int(0, rows - 1), c = random.Int(0, columns);
            // Without the clamp, a step of -1 from column 0 would give at(r + 1, -1), which is the
            // last node of row r and not a neighbour.
            const int c2 = std::clamp(c + random.Int(-1, 2), 0, columns - 1);
            graph->AddEdge(at(r, c), at(r + 1, c2));
        }
        graph->floorEdges = graph->edges;
        graph->MarkEdgesChanged();
        // The scan copies the edge list, so it is made only after the last edge is in; otherwise
        // the two sides would answer over different graphs.
        scan = std::make_unique<ScanPaths>(*graph);

        // Walkers anywhere on the field (on and off the paths), heading for the tower
        // on the right or for targets spread over the field.
        const Vector3 tower{7.5f, 0, 0};
        for (int i = 0; i < 512; ++i) {
            // The range reaches past the nodes, whose y stays between -0.2 and 13.2. A walker at y
            // = 15 is at least 1.8 from any edge, so it exercises the nearest-node start. Of the
            // 512 queries, the 128 with i divisible by 4 get a spread destination and 384 head for
            // the tower.
            const Vector3 position{random.Float(-8.5f, 8.5f), random.Float(-1, 15), 0};
            const Vector3 destination = i % 4 == 0 ? Vector3{random.Float(-8, 8), random.Float(0, 14), 0} : tower;
            queries.push_back({position, destination});
        }
    }

    // Declared first so that it is destroyed last: the scan's node references go before the
    // runtime does.
    std::unique_ptr<engine::Runtime> runtime;
    Graph* graph = nullptr;
    BFSAlgorithm* search = nullptr;
    LevelPathsGraph* paths = nullptr;
    std::unique_ptr<ScanPaths> scan;
    std::vector<Query> queries;
};

// Built on the first call and shared from then on. main makes that call before any benchmark runs,
// which keeps the construction out of the timings.
Level& TheLevel()
{
    static Level level;
    return level;
}

// Strips the references so that an indexed path can be compared element by element with a scanned
// one.
std::vector<const Graph::Node*> Raw(const std::vector<Graph::NodeRef>& path)
{
    std::vector<const Graph::Node*> raw;
    for (const auto& node : path) raw.push_back(node.Get());
    return raw;
}

// Both implementations answer every query; any difference ends the program.
void CheckAgreement(Level& level)
{
    int checked = 0;
    for (const Query& q : level.queries) {
        const auto a = level.graph->NearestEdge(q.position, kCatchDistance);
        const auto b = level.scan->NearestEdge(q.position, kCatchDistance);
        // The distances must match exactly, with no tolerance, so the index has to compute them as
        // the scan does and break ties the same way, by the first edge in the list. The edge
        // fields are read only when both sides found one; when neither did, the point and distance
        // are not compared.
        const bool same = a.edge.has_value() == b.edge.has_value() &&
                          (!a.edge || (a.edge->fromNode == b.edge->fromNode && a.edge->toNode == b.edge->toNode &&
                                       a.nearestPoint == b.nearestPoint && a.distance == b.distance));
        if (!same || level.graph->NearestNode(q.position) != level.scan->NearestNode(q.position) ||
            Raw(level.paths->CalculateShortestPath(q.position, q.destination, kCatchDistance)) !=
                level.scan->CalculateShortestPath(q.position, q.destination, kCatchDistance)) {
            std::fprintf(stderr, "bench_paths: the indexed and the scanned answers differ at query %d\n", checked);
            std::exit(1);
        }
        ++checked;
    }
    std::printf("answers agree on %d queries (nearest edge, nearest node, walker path) over %zu edges\n", checked,
                level.graph->edges.size());
}

// ---- benchmarks -------------------------------------------------------------------------
void BM_NearestEdge_Indexed(benchmark::State& state)
{
    // Each iteration takes the next query and wraps after 512, so the time is an average over
    // near, far and off-path positions and not the cost of one lucky spot.
    Level& level = TheLevel();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            level.graph->NearestEdge(level.queries[i++ % level.queries.size()].position, kCatchDistance));
    }
}
void BM_NearestEdge_Scan(benchmark::State& state)
{
    Level& level = TheLevel();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            level.scan->NearestEdge(level.queries[i++ % level.queries.size()].position, kCatchDistance));
    }
}
void BM_NearestNode_Indexed(benchmark::State& state)
{
    Level& level = TheLevel();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(level.graph->NearestNode(level.queries[i++ % level.queries.size()].position));
    }
}
void BM_NearestNode_Scan(benchmark::State& state)
{
    Level& level = TheLevel();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(level.scan->NearestNode(level.queries[i++ % level.queries.size()].position));
    }
}
void BM_WalkerPath_Indexed(benchmark::State& state)
{
    Level& level = TheLevel();
    std::size_t i = 0;
    for (auto _ : state) {
        const Query& q = level.queries[i++ % level.queries.size()];
        benchmark::DoNotOptimize(level.paths->CalculateShortestPath(q.position, q.destination, kCatchDistance));
    }
}
void BM_WalkerPath_Scan(benchmark::State& state)
{
    // A caught position costs one edge scan, one node scan and two searches; an uncaught one costs
    // one edge scan, two node scans and one search. The mean therefore depends on the mix of
    // queries.
    Level& level = TheLevel();
    std::size_t i = 0;
    for (auto _ : state) {
        const Query& q = level.queries[i++ % level.queries.size()];
        benchmark::DoNotOptimize(level.scan->CalculateShortestPath(q.position, q.destination, kCatchDistance));
    }
}
BENCHMARK(BM_NearestEdge_Indexed);
BENCHMARK(BM_NearestEdge_Scan);
BENCHMARK(BM_NearestNode_Indexed);
BENCHMARK(BM_NearestNode_Scan);
BENCHMARK(BM_WalkerPath_Indexed);
BENCHMARK(BM_WalkerPath_Scan);

// Seconds per pass over all queries.
template <class F>
double TimePerPass(F&& pass)
{
    using Clock = std::chrono::steady_clock;
    int passes = 0;
    const auto begin = Clock::now();
    auto now = begin;
    // Runs until there are at least 3 passes and at least half a second. A 300 ms pass runs 3
    // times, about 900 ms in all, while a 1 ms pass runs about 500 times. The clock is read after
    // each pass, so the elapsed time covers whole passes only.
    while (passes < 3 || now - begin < std::chrono::milliseconds(500)) {
        pass();
        ++passes;
        now = Clock::now();
    }
    return std::chrono::duration<double>(now - begin).count() / passes;
}

void PrintRatios(Level& level)
{
    // Converts seconds per pass to microseconds per query: 0.00512 s over 512 queries is 10 us. A
    // ratio above 1 means the index is faster.
    auto ratio = [&](const char* what, auto indexed, auto scanned) {
        const double a = TimePerPass(indexed);
        const double b = TimePerPass(scanned);
        std::printf("%-14s indexed %9.2f us/query, scan %9.2f us/query, speed ratio %.1fx\n", what,
                    a * 1e6 / static_cast<double>(level.queries.size()),
                    b * 1e6 / static_cast<double>(level.queries.size()), b / a);
    };
    ratio(
        "nearest edge",
        [&] {
            for (const Query& q : level.queries)
                benchmark::DoNotOptimize(level.graph->NearestEdge(q.position, kCatchDistance));
        },
        [&] {
            for (const Query& q : level.queries)
                benchmark::DoNotOptimize(level.scan->NearestEdge(q.position, kCatchDistance));
        });
    ratio(
        "nearest node",
        [&] {
            for (const Query& q : level.queries) benchmark::DoNotOptimize(level.graph->NearestNode(q.position));
        },
        [&] {
            for (const Query& q : level.queries) benchmark::DoNotOptimize(level.scan->NearestNode(q.position));
        });
    ratio(
        "walker path",
        [&] {
            for (const Query& q : level.queries)
                benchmark::DoNotOptimize(level.paths->CalculateShortestPath(q.position, q.destination, kCatchDistance));
        },
        [&] {
            for (const Query& q : level.queries)
                benchmark::DoNotOptimize(level.scan->CalculateShortestPath(q.position, q.destination, kCatchDistance));
        });
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The agreement check comes before any timing and exits with 1 on a difference, so no speeds
    // are printed for answers that disagree. The closing ratios do their own timing and appear
    // even when a filter leaves out the registered benchmarks.
    Level& level = TheLevel();
    CheckAgreement(level);
    benchmark::RunSpecifiedBenchmarks();
    PrintRatios(level);
    benchmark::Shutdown();
    return 0;
}
