/*
 * Puts a graph, its search and the walker path component on one object. Tests add nodes with Node,
 * join them with edges, and compare the resulting paths by name.
 */
#pragma once
// A scene with one path graph whose nodes are made by the test.

#include "engine/runtime/EngineTypes.h"
#include "paths/BFSAlgorithm.h"
#include "paths/Graph.h"
#include "paths/LevelPathsGraph.h"
#include "paths/PathsTypes.h"
#include "support/GameSceneTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class PathsFixture : public GameSceneTest {
protected:
    PathsFixture() : GameSceneTest({engine::RegisterEngineTypes, RegisterPathsTypes})
    {
        graph = graphObject.AddComponent<Graph>();
        search = graphObject.AddComponent<BFSAlgorithm>();
        // The search reads its graph from here; while this is null it logs a warning and returns
        // an empty path.
        search->graph = graph;
        paths = graphObject.AddComponent<LevelPathsGraph>();
    }

    // Nodes are children of the graph object, so moving that object moves them all.
    Graph::Node* Node(const std::string& name, float x, float y, float z = 0)
    {
        engine::SceneObject& node = runtime.CreateObject(name, &graphObject);
        node.GetTransform().SetPosition({x, y, z});
        return node.AddComponent<engine::SplineNode>();
    }

    // Node names along a path.
    static std::vector<std::string> Names(const std::vector<Graph::NodeRef>& path)
    {
        std::vector<std::string> names;
        for (const auto& node : path) names.push_back(node ? node->NodeName() : "<none>");
        return names;
    }

    engine::SceneObject& graphObject = runtime.CreateObject("Graph");
    Graph* graph = nullptr;
    BFSAlgorithm* search = nullptr;
    LevelPathsGraph* paths = nullptr;
};
