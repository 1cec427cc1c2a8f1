/*
 * Keeps a list of scene objects that enemies may walk to and picks the nearest on request, falling
 * back to the tower when none is left. Entries do not keep their objects alive, so destroyed ones
 * are skipped on reading and removed at the next registration.
 */
#include "actors/EnemyTargetManager.h"

#include "actors/Tower.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <limits>

void EnemyTargetManager::RegisterTarget(engine::Transform& newTarget)
{
    std::erase_if(_targets, [](const engine::Ref<engine::SceneObject>& t) { return !t; });
    const engine::Ref<engine::SceneObject> target(newTarget.Owner());
    if (std::find(_targets.begin(), _targets.end(), target) == _targets.end()) {
        _targets.push_back(target);
    }
}

void EnemyTargetManager::UnregisterTarget(engine::Transform& target)
{
    const engine::Ref<engine::SceneObject> ref(target.Owner());
    const auto it = std::find(_targets.begin(), _targets.end(), ref);
    if (it != _targets.end()) {
        _targets.erase(it);
    }
}

engine::Transform* EnemyTargetManager::GetClosestTarget(engine::Vector3 position) const
{
    engine::Transform* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (engine::Transform* target : Targets()) {
        const float distance = engine::Vector3::Distance(target->Position(), position);
        // The null test accepts the first target whatever its distance. Distances 3, 2, 2 give the
        // second target, since an equal distance does not replace it.
        if (closest == nullptr || distance < best) {
            closest = target;
            best = distance;
        }
    }
    if (closest != nullptr) {
        return closest;
    }
    Tower* tower = Tower::Instance();
    return tower != nullptr ? &tower->GetTransform() : nullptr;
}

// The pointers are not owned; use them at once and do not store them, as a target may be destroyed
// later.
std::vector<engine::Transform*> EnemyTargetManager::Targets() const
{
    std::vector<engine::Transform*> alive;
    for (const auto& target : _targets) {
        if (engine::SceneObject* object = target.Get()) {
            alive.push_back(&object->GetTransform());
        }
    }
    return alive;
}
