/*
 * Checks that routes written as node names in content become graph edges when the object is
 * spawned. One test compares the edge lists as name pairs and then queries the same graph, so both
 * the lists and the answers built on them are covered. The other spawns content with an unknown
 * node name and expects the load to fail with an exact message.
 */
#include "PathsFixture.h"
#include "engine/scene/ContentError.h"
#include "paths/PathRoutes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using EdgeNames = std::vector<std::pair<std::string, std::string>>;

// Keeps the list order, so a comparison also checks the order of the edges. Both ends are followed
// without a check, so neither may be null.
EdgeNames EdgeList(const std::vector<Graph::Edge>& edges)
{
    EdgeNames names;
    for (const Graph::Edge& e : edges) names.emplace_back(e.fromNode->NodeName(), e.toNode->NodeName());
    return names;
}

class Routes : public PathsFixture {};

TEST_F(Routes, EachStepIsAnEdgeBothWaysAfterTheEdgesWrittenOut)
{
    engine::SceneObject& level = Spawn("paths/routes.json");
    Graph* built = level.GetComponent<Graph>();
    ASSERT_NE(built, nullptr);
    // The hand-written edge stays first; a step walked twice is not added again.
    EXPECT_EQ(EdgeList(built->edges), (EdgeNames{{"Far", "Gate"},
                                                 {"Gate", "Far"},
                                                 {"Left", "Middle"},
                                                 {"Middle", "Left"},
                                                 {"Middle", "Gate"},
                                                 {"Gate", "Middle"},
                                                 {"Top", "Middle"},
                                                 {"Middle", "Top"}}));
    // The ledge is walked but is no floor to land on.
    EXPECT_EQ(EdgeList(built->floorEdges),
              (EdgeNames{{"Left", "Middle"}, {"Middle", "Left"}, {"Middle", "Gate"}, {"Gate", "Middle"}}));
    // The graph answers as if the edges had been written out.
    std::set<std::string> reached;
    for (const Graph::NodeRef& node : built->GetVertices()) reached.insert(node->NodeName());
    EXPECT_EQ(reached, (std::set<std::string>{"Far", "Gate", "Left", "Middle", "Top"}));
    const auto nearest = built->NearestEdge({2, 1.3f, 0}, 0.5f);
    ASSERT_TRUE(nearest.edge.has_value());
    // A set is compared because both directions of the edge lie on the same line, and either may
    // be the answer.
    EXPECT_EQ((std::set<std::string>{nearest.edge->fromNode->NodeName(), nearest.edge->toNode->NodeName()}),
              (std::set<std::string>{"Middle", "Gate"}));
}

TEST_F(Routes, AnUnknownNodeIsAContentErrorNamingIt)
{
    try {
        Spawn("paths/route_to_nowhere.json");
        FAIL() << "expected a content error";
    } catch (const engine::ContentError& e) {
        // The whole text is compared: file, object, component, route counted from 0, and the
        // unknown name. Any change of wording fails here.
        EXPECT_STREQ(e.what(), "paths/route_to_nowhere.json: object 'Paths': component 'PathRoutes': route 0: no "
                               "path node 'Gaet' below 'Paths'");
    }
}

}  // namespace
