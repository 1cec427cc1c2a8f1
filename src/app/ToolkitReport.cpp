/*
 * Hooks a function into the host's report that looks up the first component of each toolkit type
 * and records where it stands. A key appears only for what was found, so readers of the report
 * must expect keys to be absent.
 */
#include "app/ToolkitReport.h"

#include "app/GameHost.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "toolkit/Character.h"
#include "toolkit/JoystickMovement.h"
#include "toolkit/SimpleCameraFollower.h"
#include "toolkit/SnakeMovement.h"
#include "toolkit/ThirdPersonMovement.h"

namespace flingkeep {
namespace {

engine::Json Position(const engine::Component& component)
{
    const engine::Vector3 p = component.GetTransform().Position();
    return engine::Json::array({p.x, p.y, p.z});
}

// Reads the scene without side effects (a mover between presses is disabled, and still
// found: FindFirst looks at active objects, whatever their components' switches).
void AddToolkitKeys(const engine::Runtime& runtime, engine::Json& report)
{
    engine::Json toolkit = engine::Json::object();
    if (const auto* mover = runtime.FindFirst<JoystickMovement>()) {
        toolkit["joystick_character"] = Position(*mover);
    }
    if (const auto* mover = runtime.FindFirst<ThirdPersonMovement>()) {
        toolkit["widget_character"] = Position(*mover);
    }
    if (const auto* keyboard = runtime.FindFirst<Character>()) {
        toolkit["keyboard_character"] = Position(*keyboard);
    }
    if (const auto* snake = runtime.FindFirst<SnakeMovement>()) {
        // The head is the first body part. Its key is left out when the list is empty or that
        // entry is null, but the number of parts is written either way and may be 0.
        if (!snake->bodyParts.empty() && snake->bodyParts[0]) {
            const engine::Vector3 p = snake->bodyParts[0]->GetTransform().Position();
            toolkit["snake_head"] = engine::Json::array({p.x, p.y, p.z});
        }
        toolkit["snake_parts"] = snake->bodyParts.size();
    }
    if (const auto* follower = runtime.FindFirst<SimpleCameraFollower>()) {
        toolkit["follower"] = Position(*follower);
    }
    // Tested before the camera is added: a scene with a main camera but none of these components
    // gets no "toolkit" key at all.
    if (toolkit.empty()) return;
    if (const engine::Camera* camera = engine::Camera::Main()) {
        toolkit["camera"] = Position(*camera);
    }
    report["toolkit"] = toolkit;
}

}  // namespace

void AddToolkitReport(GameHost& host)
{
    // The scene is not read here; AddToolkitKeys receives the runtime and the report as arguments
    // when it is called.
    host.AddReportContributor(AddToolkitKeys);
}

}  // namespace flingkeep
