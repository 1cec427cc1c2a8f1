#include "PathsFixture.h"

#include "engine/core/Log.h"

using Strings = std::vector<std::string>;

namespace {

// A square A-B-C-D-A with a tail D-E:
//   D(0,4) --- C(4,4)
//   |           |
//   A(0,0) --- B(4,0)        E(8,4) hangs off C
//         \   /
//          H(2,-3)           a triangle A-B-H below
class ShortestPaths : public PathsFixture {
protected:
    void SetUp() override
    {
        a = Node("A", 0, 0);
        b = Node("B", 4, 0);
        c = Node("C", 4, 4);
        d = Node("D", 0, 4);
        e = Node("E", 8, 4);
        graph->AddEdge(a, b);
        graph->AddEdge(a, d);
        graph->AddEdge(b, c);
        graph->AddEdge(d, c);
        graph->AddEdge(c, e);
        h = Node("H", 2, -3);
        graph->AddEdge(a, h);
        graph->AddEdge(b, h);
    }
    Graph::Node *a, *b, *c, *d, *e, *h;
};

TEST_F(ShortestPaths, EqualLengthPathsFollowTheEdgeOrder)
{
    // A reaches C through B or D in two edges; A–B is listed first.
    EXPECT_EQ(Names(search->FindShortestPath(a, c)), (Strings{"A", "B", "C"}));
    EXPECT_EQ(Names(search->FindShortestPath(a, e)), (Strings{"A", "B", "C", "E"}));

    // With A–D listed first, the other way round.
    graph->edges.clear();
    graph->AddEdge(a, d);
    graph->AddEdge(a, b);
    graph->AddEdge(b, c);
    graph->AddEdge(d, c);
    graph->MarkEdgesChanged();
    EXPECT_EQ(Names(search->FindShortestPath(a, c)), (Strings{"A", "D", "C"}));
}

TEST_F(ShortestPaths, OneNodeUnreachableAndMissingCases)
{
    EXPECT_EQ(Names(search->FindShortestPath(c, c)), (Strings{"C"}));

    Graph::Node* island = Node("Island", 20, 20);
    Graph::Node* islandEnd = Node("IslandEnd", 24, 20);
    graph->AddEdge(island, islandEnd);
    EXPECT_TRUE(search->FindShortestPath(a, island).empty());
    // A node that is in no edge at all.
    EXPECT_TRUE(search->FindShortestPath(a, Node("Loose", 1, 1)).empty());
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Warning), 0);

    EXPECT_TRUE(search->FindShortestPath(nullptr, a).empty());
    EXPECT_TRUE(search->FindShortestPath(a, nullptr).empty());
    search->graph = nullptr;
    EXPECT_TRUE(search->FindShortestPath(a, b).empty());
    EXPECT_EQ(engine::Log::CountCaptured(engine::LogLevel::Warning), 3);
    EXPECT_TRUE(engine::Log::ContainsCaptured(
        engine::LogLevel::Warning, "Graph, start node, or target node is null. Cannot find the shortest path."));
}

TEST_F(ShortestPaths, ADestroyedNodeCountsAsNone)
{
    graph->Index();  // built while the node is alive
    runtime.Destroy(e->Owner());
    runtime.RunFrame(1.0f / 60);
    graph->MarkEdgesChanged();
    EXPECT_EQ(Names(search->FindShortestPath(a, c)), (Strings{"A", "B", "C"}));
    EXPECT_TRUE(Names(graph->GetNeighbors(c)) == (Strings{"B", "D"}));
}

struct WalkerCase {
    const char* name;
    engine::Vector3 walker;
    engine::Vector3 destination;
    Strings expected;
};

class WalkerPaths : public ShortestPaths, public ::testing::WithParamInterface<WalkerCase> {};

TEST_P(WalkerPaths, TheLongerOfTheTwoSearchesIsReturned)
{
    const WalkerCase& test = GetParam();
    EXPECT_EQ(Names(paths->CalculateShortestPath(test.walker, test.destination, 0.5f)), test.expected) << test.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkerPaths,
                         ::testing::Values(
                             // On B–C (edge C→B is later than B→C), C is one edge nearer E: the path starts at B.
                             WalkerCase{"end nearer the target", {4.1f, 2, 0}, {8, 4, 0}, {"B", "C", "E"}},
                             // On A–B, heading near C (the nearest node to the destination): B is one edge
                             // nearer, so the path runs along the walker's edge first.
                             WalkerCase{"along the edge under the walker", {2, 0.1f, 0}, {4, 4.2f, 0}, {"A", "B", "C"}},
                             // On D–C, target A: D is one edge away, C two. The longer search, from C, takes
                             // C–B (listed before C–D) and so leaves the walker's edge.
                             WalkerCase{"longer search from the toNode", {2, 4.1f, 0}, {0, 0, 0}, {"C", "B", "A"}},
                             // On A–B the two ends are equally far from the target H: the fromNode (A) wins.
                             WalkerCase{"equal ends", {2, 0.1f, 0}, {2, -3, 0}, {"A", "H"}},
                             // Off the graph: from the nearest node.
                             WalkerCase{"off the graph", {-3, -3, 0}, {8, 4, 0}, {"A", "B", "C", "E"}},
                             // Already at the target: a one-node path.
                             WalkerCase{"at the target", {8.2f, 5, 0}, {8, 4, 0}, {"E"}}),
                         [](const ::testing::TestParamInfo<WalkerCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

TEST_F(ShortestPaths, AnUnreachableTargetGivesAnEmptyWalkerPath)
{
    Graph::Node* island = Node("Island", 30, 0);
    Graph::Node* islandEnd = Node("IslandEnd", 34, 0);
    graph->AddEdge(island, islandEnd);
    EXPECT_TRUE(paths->CalculateShortestPath({2, 0.1f, 0}, {32, 0, 0}, 0.5f).empty());
}

}  // namespace
