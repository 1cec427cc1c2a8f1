/*
 * Turns authored lists of node names into graph edges once the component is built. Names are
 * looked up below the graph's object, and a missing graph, a short route or an unknown name throws
 * a FieldError that says which one.
 */
#include "paths/PathRoutes.h"

#include "engine/scene/ContentError.h"
#include "paths/Graph.h"

void PathRoutes::Reflect(engine::Fields& f)
{
    f("_graph", _graph)("_routes", _routes);
}

void PathRoutes::OnBuilt()
{
    Graph* graph = _graph.Get();
    if (graph == nullptr) throw engine::FieldError("_graph is not set");
    engine::Transform& holder = graph->GetTransform();
    for (std::size_t r = 0; r < _routes.size(); ++r) {
        const Route& route = _routes[r];
        if (route.nodes.size() < 2) {
            throw engine::FieldError("route " + std::to_string(r) + " names " + std::to_string(route.nodes.size()) +
                                     " node(s); a route needs two or more");
        }
        // Starting from null for each route keeps routes apart: A, B, C adds the steps A-B and
        // B-C, and the next route's first node is not linked to C.
        Graph::Node* previous = nullptr;
        for (const std::string& name : route.nodes) {
            engine::Transform* found = holder.Find(name);
            Graph::Node* node = found != nullptr ? found->Owner().GetComponent<Graph::Node>() : nullptr;
            if (node == nullptr) {
                throw engine::FieldError("route " + std::to_string(r) + ": no path node '" + name + "' below '" +
                                         graph->Owner().Name() + "'");
            }
            if (previous != nullptr) {
                graph->AddEdge(previous, node);
                if (route.floor) graph->AddFloorEdge(previous, node);
            }
            previous = node;
        }
    }
}
