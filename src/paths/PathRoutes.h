#pragma once
// PathRoutes: writes a level's path edges from routes, lists of node names walked in
// order, instead of every directed edge by hand. Each step of a route becomes an edge
// both ways in the graph's `edges`, and in its `floorEdges` too unless the route is not
// a floor (a path in the air that falling walkers must not land on).
//
//   {"type": "PathRoutes", "fields": {"_graph": {"ref": "graph"},
//     "_routes": [{"nodes": ["HillLeft", "HillEdge", "Gate", "Behind"]},
//                 {"nodes": ["Ledge", "HillEdge"], "floor": false}]}}
//
// Node names are paths below the graph's object, as the node objects are named. The
// edges are added when the level's template has been built, after the edges written
// out by hand, if any.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>
#include <vector>

class Graph;

class PathRoutes : public engine::Component {
public:
    struct Route {
        std::vector<std::string> nodes;
        bool floor = true;
        void Reflect(engine::Fields& f) { f("nodes", nodes)("floor", floor); }
    };

    const std::vector<Route>& Routes() const { return _routes; }

    // Authored: "_graph", "_routes".
    void Reflect(engine::Fields& f) override;
    // Adds the routes' edges to the graph; an unknown node name is a field error.
    void OnBuilt() override;

private:
    engine::Ref<Graph> _graph;
    std::vector<Route> _routes;
};
