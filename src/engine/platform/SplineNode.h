#pragma once
// SplineNode: a node of a path spline, used as a point of the level: its world position,
// its identity (compare Ref<SplineNode>s; a destroyed node counts as none) and the name
// of its scene object. Connections between nodes live with whoever uses them.

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {

class SplineNode : public Component {
public:
    // The node's world position.
    Vector3 Position() const;
    // The name of the node's scene object.
    const std::string& NodeName() const;
};

}  // namespace engine
