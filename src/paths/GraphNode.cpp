/*
 * Finds the Graph one level up, on the parent of the node's object.
 */
#include "paths/GraphNode.h"

#include "engine/scene/SceneObject.h"
#include "paths/Graph.h"

Graph* GraphNode::OwnerGraph() const
{
    engine::SceneObject* parent = Owner().Parent();
    return parent != nullptr ? parent->GetComponent<Graph>() : nullptr;
}
