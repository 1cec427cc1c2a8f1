/*
 * Pins down how the path graph answers nearest edge, nearest node and neighbour queries, and how
 * its edge lists may be edited. Tests make a few nodes through the fixture, link them and ask from
 * points whose distances are easy to work out by hand. Some move the graph or a node, rewrite
 * edges in place or destroy a node between two queries, and expect the next answer to follow the
 * new state. The last one loads a graph from content and asks for a route through it.
 */
#include "PathsFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ObjectTemplate.h"

#include <limits>

using engine::Vector3;
using Strings = std::vector<std::string>;

namespace {

class GraphQueries : public PathsFixture {};

TEST_F(GraphQueries, NearestEdgeCountsOnlyEdgesStrictlyInsideTheThreshold)
{
    // Two parallel edges 1 unit above and below the query point.
    Graph::Node* a = Node("A", -2, 1);
    Graph::Node* b = Node("B", 2, 1);
    Graph::Node* c = Node("C", -2, -1);
    Graph::Node* d = Node("D", 2, -1);
    graph->AddEdge(a, b);
    graph->AddEdge(c, d);

    // Both edges are exactly 1 away, so a threshold of 1 finds neither. The sample then has a zero
    // point and distance 0, which looks like a perfect hit, so a caller must test edge first.
    const Graph::NearestEdgeSample atThreshold = graph->NearestEdge({0, 0, 0}, 1.0f);
    EXPECT_FALSE(atThreshold.edge.has_value());
    EXPECT_EQ(atThreshold.nearestPoint, Vector3::Zero());
    EXPECT_EQ(atThreshold.distance, 0.0f);

    // Just inside: the two edges tie and the earlier one (A→B) wins.
    const Graph::NearestEdgeSample inside = graph->NearestEdge({0, 0, 0}, 1.001f);
    ASSERT_TRUE(inside.edge.has_value());
    EXPECT_EQ(inside.edge->fromNode.Get(), a);
    EXPECT_EQ(inside.edge->toNode.Get(), b);
    EXPECT_EQ(inside.nearestPoint, Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(inside.distance, 1.0f);

    // Beyond the end of a segment the nearer end counts.
    const Graph::NearestEdgeSample pastEnd = graph->NearestEdge({5, 1.5f, 0}, 10.0f);
    ASSERT_TRUE(pastEnd.edge.has_value());
    EXPECT_EQ(pastEnd.nearestPoint, Vector3(2, 1, 0));
}

TEST_F(GraphQueries, FloorEdgesAreASeparateList)
{
    Graph::Node* a = Node("A", 0, 0);
    Graph::Node* b = Node("B", 4, 0);
    Graph::Node* f1 = Node("F1", 0, -3);
    Graph::Node* f2 = Node("F2", 4, -3);
    graph->AddEdge(a, b);
    graph->AddFloorEdge(f1, f2);

    // The point is 0.5 from the floor edge and 2.5 from the path edge, so with a threshold of 1
    // only the floor list can answer.
    const auto floor = graph->NearestEdgeFloor({2, -2.5f, 0}, 1.0f);
    ASSERT_TRUE(floor.edge.has_value());
    EXPECT_EQ(floor.edge->fromNode.Get(), f1);
    EXPECT_FALSE(graph->NearestEdge({2, -2.5f, 0}, 1.0f).edge.has_value());
    // Floor nodes are not path nodes.
    EXPECT_EQ(graph->NearestNode({0, -3, 0}), a);
}

TEST_F(GraphQueries, NearestNodeLooksAtFromNodesAndPrefersTheEarlierEdge)
{
    EXPECT_EQ(graph->NearestNode({0, 0, 0}), nullptr);
    Graph::Node* a = Node("A", -1, 0);
    Graph::Node* b = Node("B", 1, 0);
    Graph::Node* c = Node("C", 0, 5);
    // Pushed straight into the list to get one direction only. AddEdge would append the reverse
    // too and make C a fromNode. The direct edit is then reported with MarkEdgesChanged.
    graph->edges.push_back({b, c});
    graph->edges.push_back({a, c});
    graph->MarkEdgesChanged();
    // A and B are equally near: B is the fromNode of the earlier edge.
    EXPECT_EQ(graph->NearestNode({0, 0, 0}), b);
    // C is only ever a toNode.
    EXPECT_EQ(graph->NearestNode({0, 5, 0}), b);
    // Distances are three-dimensional.
    EXPECT_EQ(graph->NearestNode({-1, 0, 0.5f}), a);
}

TEST_F(GraphQueries, AuthoringLooksOnlyForTheGivenDirection)
{
    Graph::Node* a = Node("A", 0, 0);
    Graph::Node* b = Node("B", 1, 0);
    Graph::Node* c = Node("C", 2, 0);
    // The first call finds no A to B and appends both directions. The next two find theirs present
    // and add nothing, so the size stays 2.
    graph->AddEdge(a, b);
    graph->AddEdge(a, b);
    graph->AddEdge(b, a);  // (B, A) exists already
    ASSERT_EQ(graph->edges.size(), 2u);
    EXPECT_EQ(graph->edges[1].fromNode.Get(), b);

    // A lone reverse edge is not found, so the pair is appended in full: (C, B) twice.
    graph->edges.push_back({c, b});
    graph->AddEdge(b, c);
    ASSERT_EQ(graph->edges.size(), 5u);
    EXPECT_EQ(Names(graph->GetVertices()), (Strings{"A", "B", "C"}));

    engine::Log::ClearCaptured();
    // One edge, C to B, is in the list twice, and the log reports 1. The list itself keeps its 5
    // entries after the call.
    graph->RemoveDuplicateEdges();
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Info, "1"));
    EXPECT_EQ(graph->edges.size(), 5u);

    // Takes out both directions and all copies: C to B twice and B to C once, so 5 - 3 = 2 edges
    // remain, the pair between A and B.
    graph->RemoveEdge(c, b);
    EXPECT_EQ(graph->edges.size(), 2u);
    EXPECT_EQ(Names(graph->GetNeighbors(b)), (Strings{"A"}));
}

TEST_F(GraphQueries, QueriesFollowTheGraphWhenItMoves)
{
    Graph::Node* a = Node("A", 0, 0);
    Graph::Node* b = Node("B", 4, 0);
    graph->AddEdge(a, b);
    EXPECT_TRUE(graph->NearestEdge({2, 0.5f, 0}, 1.0f).edge.has_value());
    // The nodes are children of this object, so the edge moves up to y = 10. The old query point
    // is now 9.5 away, and the one at 10.5 is 0.5 away.
    graphObject.GetTransform().SetPosition({0, 10, 0});
    EXPECT_FALSE(graph->NearestEdge({2, 0.5f, 0}, 1.0f).edge.has_value());
    EXPECT_TRUE(graph->NearestEdge({2, 10.5f, 0}, 1.0f).edge.has_value());
}

TEST_F(GraphQueries, QueriesFollowAMovedNodeAndEdgesEditedInPlace)
{
    Graph::Node* a = Node("A", 0, 0);
    Graph::Node* b = Node("B", 4, 0);
    Graph::Node* c = Node("C", -4, 0);
    graph->AddEdge(a, b);
    EXPECT_TRUE(graph->NearestEdge({3, 0.5f, 0}, 1.0f).edge.has_value());

    // The edge now climbs from (0, 0) to (4, 10), which puts the query point about 2.6 away,
    // outside the threshold of 1.
    b->GetTransform().SetPosition({4, 10, 0});
    EXPECT_FALSE(graph->NearestEdge({3, 0.5f, 0}, 1.0f).edge.has_value()) << "no answer from the old geometry";
    EXPECT_EQ(graph->NearestNode({4, 9, 0}), b);

    // The pair A and B becomes A to C and C to A. MarkEdgesChanged is not called, so the query has
    // to notice the changed ends by itself.
    graph->edges[0].toNode = c;  // edited without a call
    graph->edges[1].fromNode = c;
    EXPECT_TRUE(graph->NearestEdge({-3, 0.5f, 0}, 1.0f).edge.has_value());
    EXPECT_EQ(graph->NearestNode({4, 9, 0}), a) << "B is no longer a node of the edges";

    runtime.Destroy(c->Owner());
    // A frame runs between the destruction and the query; after it, the two edges that named C
    // must no longer match.
    runtime.RunFrame(1.0f / 60);
    EXPECT_FALSE(graph->NearestEdge({-3, 0.5f, 0}, 1.0f).edge.has_value()) << "a destroyed node's edges are gone";
}

TEST_F(GraphQueries, AGraphAuthoredInATemplateLoadsItsEdges)
{
    engine::SceneObject& level =
        runtime.Instantiate(runtime.GetAssets().Load<engine::ObjectTemplate>("paths/graph.json"));
    auto* levelPaths = level.GetComponent<LevelPathsGraph>();
    ASSERT_NE(levelPaths, nullptr);
    EXPECT_EQ(levelPaths->GetGraph()->edges.size(), 4u);
    EXPECT_EQ(levelPaths->GetGraph()->floorEdges.size(), 2u);
    EXPECT_EQ(Names(levelPaths->CalculateShortestPath({-4, 0.2f, 0}, {4, 0, 0}, 0.5f)),
              (Strings{"Left", "Middle", "Right"}));

    // Cleared first, so that the lines found below come from this call to Test.
    engine::Log::ClearCaptured();
    levelPaths->Test();
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Info, "Shortest path from Left to Right:"));
    EXPECT_TRUE(engine::Log::ContainsCaptured(engine::LogLevel::Info, "Middle"));
}

}  // namespace
