/*
 * Answers a node's position from its transform and its name from its owner.
 */
#include "engine/platform/SplineNode.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Vector3 SplineNode::Position() const
{
    return GetTransform().Position();
}
const std::string& SplineNode::NodeName() const
{
    return Owner().Name();
}

}  // namespace engine
