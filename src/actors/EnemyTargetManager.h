#pragma once
// EnemyTargetManager: the targets enemies may walk to — the tower and the friendly
// characters. Walkers ask it for the nearest one when they plan their path.

#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <vector>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class EnemyTargetManager : public Singleton<EnemyTargetManager> {
public:
    // Adds a target unless it is already registered.
    void RegisterTarget(engine::Transform& newTarget);
    // Removes a target, if registered.
    void UnregisterTarget(engine::Transform& target);
    // The registered target nearest to `position` (3D distance; the earlier one on a
    // tie); with none registered, the tower's transform; nullptr if there is no tower.
    engine::Transform* GetClosestTarget(engine::Vector3 position) const;

    // Registered targets still alive, in registration order.
    std::vector<engine::Transform*> Targets() const;

private:
    std::vector<engine::Ref<engine::SceneObject>> _targets;
};
