/*
 * Each frame this hands the radar two transforms: the tower as the player, and the character
 * chosen as the target. The choice is made afresh from the live characters, so nothing is
 * remembered between frames, and a null target is passed on when nobody qualifies.
 */
#include "hud/RadarTargetSelector.h"

#include "actors/Enemy.h"
#include "actors/Tower.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "hud/RadarManager.h"

#include <limits>

namespace {
// Viewport coordinates run from 0 to 1 across the screen, and both ends count as in view.
bool InView(const engine::Camera& camera, engine::Vector3 position)
{
    const engine::Vector3 v = camera.WorldToViewport(position);
    return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}
}  // namespace

engine::Transform* RadarTargetSelector::ChooseTarget()
{
    const engine::Camera* camera = engine::Camera::Main();
    const Tower* tower = Tower::Instance();
    if (camera == nullptr || tower == nullptr) {
        return nullptr;
    }
    const engine::Vector3 towerPosition = tower->GetTransform().Position();
    engine::Transform* nearestEnemy = nullptr;
    float nearest = std::numeric_limits<float>::max();
    engine::Transform* friendly = nullptr;
    // Returning false keeps the search going, so enemies are only noted while a friendly character
    // can still turn up.
    engine::Runtime::Current().FindFirstWhere<Enemy>([&](Enemy* character) {
        if (character->IsKilled()) {
            return false;
        }
        engine::Transform& transform = character->GetTransform();
        if (InView(*camera, transform.Position())) {
            return false;
        }
        if (!character->isEnemy) {
            friendly = &transform;  // a friendly character out of sight comes first
            return true;
        }
        // Squared distances order the same way as real ones, so no root is needed; on a tie the
        // earlier enemy stays.
        const float distance = (transform.Position() - towerPosition).SqrMagnitude();
        if (distance < nearest) {
            nearest = distance;
            nearestEnemy = &transform;
        }
        return false;
    });
    return friendly != nullptr ? friendly : nearestEnemy;
}

void RadarTargetSelector::OnFrame()
{
    RadarManager* radar = RadarManager::Instance();
    if (radar == nullptr) {
        return;
    }
    const Tower* tower = Tower::Instance();
    radar->SetPlayer(tower ? &tower->GetTransform() : nullptr);
    radar->SetTarget(ChooseTarget());
}
