/*
 * Gathers objects by tag and wraps short transform queries. The tag search is done once, on scene
 * objects; the transform overload goes through it and converts the result, so both agree on order
 * and on the treatment of inactive objects. The remaining functions forward to the engine and keep
 * no state.
 */
#include "toolkit/TransformExtension.h"

namespace TeskWorks::Tools::Extensions {

std::vector<engine::SceneObject*> TransformExtension::GetChildrenByTag(engine::SceneObject& object,
                                                                       std::string_view tag, bool includeInactive)
{
    std::vector<engine::SceneObject*> found;
    // The hierarchy check also catches an object that is active itself but lies below an inactive
    // parent; the result is then empty.
    if (!includeInactive && !object.IsActiveInHierarchy()) {
        return found;
    }
    object.VisitHierarchy(
        [&](engine::SceneObject& visited) {
            // The starting object is tested like the others, so it can be in its own result.
            if (visited.CompareTag(tag)) {
                found.push_back(&visited);
            }
        },
        includeInactive);
    return found;
}

std::vector<engine::Transform*> TransformExtension::GetChildrenByTag(engine::Transform& transform, std::string_view tag,
                                                                     bool includeInactive)
{
    std::vector<engine::Transform*> found;
    for (engine::SceneObject* object : GetChildrenByTag(transform.Owner(), tag, includeInactive)) {
        found.push_back(&object->GetTransform());
    }
    return found;
}

std::vector<engine::Transform*> TransformExtension::GetChildren(engine::Transform& transform)
{
    return transform.Children();
}

float TransformExtension::Distance(const engine::SceneObject& a, const engine::SceneObject& b)
{
    return Distance(a.GetTransform(), b.GetTransform());
}

float TransformExtension::Distance(const engine::Transform& a, const engine::Transform& b)
{
    // The distance is between two points in world space, so different parents do not matter: (0,
    // 0, 0) and (3, 0, 4) give 5.
    return engine::Vector3::Distance(a.Position(), b.Position());
}

float TransformExtension::Distance(const engine::Transform& a, engine::Vector3 point)
{
    return engine::Vector3::Distance(a.Position(), point);
}

void TransformExtension::SetActive(engine::Transform& transform, bool isActive)
{
    // This switches the whole scene object, not the transform alone.
    transform.Owner().SetActive(isActive);
}

}  // namespace TeskWorks::Tools::Extensions
