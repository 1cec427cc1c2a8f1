// The indexed queries against a plain scan of the edge lists, as the graph's rules are
// written: on random graphs with many ties, whose nodes move and whose lists are edited
// in place between the queries, every answer must be the same.

#include "PathsFixture.h"

#include "bench/PathScan.h"
#include "engine/core/Random.h"

using engine::Vector3;

namespace {

class IndexEquivalence : public PathsFixture, public ::testing::WithParamInterface<int> {};

TEST_P(IndexEquivalence, IndexedQueriesAnswerLikeAScan)
{
    engine::RandomSource random(static_cast<std::uint64_t>(GetParam()));
    // Nodes on a coarse lattice, so that equal distances are common.
    std::vector<Graph::Node*> nodes;
    const int nodeCount = 60 + GetParam() * 20;
    for (int i = 0; i < nodeCount; ++i) {
        nodes.push_back(Node("N" + std::to_string(i), static_cast<float>(random.Int(-20, 21)),
                             static_cast<float>(random.Int(-12, 13)), GetParam() % 2 == 0 ? 0.0f : random.Int(0, 2)));
    }
    auto anyNode = [&] { return nodes[static_cast<std::size_t>(random.Int(0, nodeCount))]; };
    for (int i = 0; i < nodeCount * 3 / 2; ++i) {
        graph->AddEdge(anyNode(), anyNode());
        if (i % 7 == 0) graph->edges.push_back({anyNode(), anyNode()});  // lone and duplicate edges
        if (i % 3 == 0) graph->AddFloorEdge(anyNode(), anyNode());
    }
    graph->MarkEdgesChanged();

    const float thresholds[] = {
        0.25f, 1.0f, 2.0f, 5.5f, 40.0f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()};
    for (int q = 0; q < 300; ++q) {
        // Level pieces move: a node, now and then the whole graph, and an edge edited in
        // place without telling the graph.
        if (q % 6 == 3) {
            anyNode()->GetTransform().SetPosition(
                {static_cast<float>(random.Int(-20, 21)), static_cast<float>(random.Int(-12, 13)), 0});
        }
        if (q % 50 == 25) {
            graphObject.GetTransform().SetPosition({random.Int(-2, 3) * 0.5f, random.Int(-2, 3) * 0.5f, 0});
        }
        if (q % 20 == 10) {
            graph->edges[static_cast<std::size_t>(random.Int(0, static_cast<int>(graph->edges.size())))].toNode =
                anyNode();
        }
        // Half the queries on lattice points and half-way points, where ties happen.
        const bool onLattice = q % 2 == 0;
        const Vector3 point = onLattice ? Vector3(random.Int(-50, 51) * 0.5f, random.Int(-30, 31) * 0.5f, 0)
                                        : Vector3(random.Float(-30, 30), random.Float(-20, 20), random.Float(-1, 1));
        const float threshold = thresholds[q % std::size(thresholds)];

        for (const bool floor : {false, true}) {
            const auto& list = floor ? graph->floorEdges : graph->edges;
            const Graph::NearestEdgeSample expected = ScanPaths(list).NearestEdge(point, threshold);
            const Graph::NearestEdgeSample actual =
                floor ? graph->NearestEdgeFloor(point, threshold) : graph->NearestEdge(point, threshold);
            ASSERT_EQ(actual.edge.has_value(), expected.edge.has_value()) << q;
            if (expected.edge) {
                EXPECT_EQ(actual.edge->fromNode.Get(), expected.edge->fromNode.Get()) << q;
                EXPECT_EQ(actual.edge->toNode.Get(), expected.edge->toNode.Get()) << q;
                EXPECT_EQ(actual.nearestPoint, expected.nearestPoint) << q;
                EXPECT_EQ(actual.distance, expected.distance) << q;
            }
        }
        ASSERT_EQ(graph->NearestNode(point), ScanPaths(graph->edges).NearestNode(point)) << q;

        const Graph::Node* start = anyNode();
        const Graph::Node* target = ScanPaths(graph->edges).NearestNode(point);
        std::vector<const Graph::Node*> actual;
        for (const auto& node : search->FindShortestPath(start, target)) actual.push_back(node.Get());
        EXPECT_EQ(actual, ScanPaths(graph->edges).FindShortestPath(start, target)) << q;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, IndexEquivalence, ::testing::Range(1, 5));

}  // namespace
