#pragma once
// GraphNode: marks a node object of the path graph (its Graph is on the parent object).
// It has no behaviour while the game runs.

#include "engine/scene/Component.h"

class Graph;

class GraphNode : public engine::Component {
public:
    // The graph this node belongs to (on the parent object), or nullptr.
    Graph* OwnerGraph() const;
};
