#include "engine/ui/ColliderPointerPress.h"

#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"

#include <cmath>

namespace engine {

void ColliderPointerPress::RoutePointer()
{
    if (!Input::GetPointerDown()) return;
    Camera* camera = Camera::Main();
    if (camera == nullptr) return;
    // The point under the pointer on the plane z = 0: the depth comes from two samples of
    // the pointer's line of sight.
    const Vector2 screen = Input::PointerPosition();
    const Vector3 near = camera->ScreenToWorld(Vector3(screen.x, screen.y, 1.0f));
    const Vector3 far = camera->ScreenToWorld(Vector3(screen.x, screen.y, 2.0f));
    if (std::abs(far.z - near.z) < 1e-6f) return;
    const float depth = 1.0f - near.z / (far.z - near.z);
    if (!(depth > 0)) return;
    const Vector3 world = camera->ScreenToWorld(Vector3(screen.x, screen.y, depth));
    _world.OverlapPointAll(Vector2(world.x, world.y), kAllLayers, _underPointer);
    // The first collider: nearest to the camera (smallest z), then the earliest made.
    Collider2D* first = nullptr;
    float firstZ = 0;
    for (Collider2D* collider : _underPointer) {
        const float z = collider->GetTransform().Position().z;
        if (first == nullptr || z < firstZ) {
            first = collider;
            firstZ = z;
        }
    }
    if (first == nullptr) return;
    SceneObject& object = first->Owner();
    const auto& components = object.Components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsAlive() || c->IsMarkedForDestruction() || !c->IsCreated() || !object.IsActiveInHierarchy()) continue;
        _runtime.Guard(c, "OnPointerPress", [c] { c->OnPointerPress(); });
    }
}

}  // namespace engine
