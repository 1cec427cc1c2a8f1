#pragma once
// TransformExtension: hierarchy and distance helpers on scene objects and transforms.
// Returned pointers are for immediate use (keep Refs across frames).

#include "engine/core/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <string_view>
#include <vector>

namespace TeskWorks::Tools::Extensions {

class TransformExtension {
public:
    // The transforms of the hierarchy below `transform`, itself included, whose object
    // carries `tag`, in hierarchy order. Inactive objects (and what lies below them)
    // only when includeInactive.
    static std::vector<engine::Transform*> GetChildrenByTag(engine::Transform& transform, std::string_view tag,
                                                            bool includeInactive);
    // The same, as scene objects.
    static std::vector<engine::SceneObject*> GetChildrenByTag(engine::SceneObject& object, std::string_view tag,
                                                              bool includeInactive);
    // The direct children, in order.
    static std::vector<engine::Transform*> GetChildren(engine::Transform& transform);

    // Distances between world positions.
    static float Distance(const engine::SceneObject& a, const engine::SceneObject& b);
    static float Distance(const engine::Transform& a, const engine::Transform& b);
    static float Distance(const engine::Transform& a, engine::Vector3 point);

    // Activates or deactivates the transform's scene object.
    static void SetActive(engine::Transform& transform, bool isActive);
};

}  // namespace TeskWorks::Tools::Extensions
