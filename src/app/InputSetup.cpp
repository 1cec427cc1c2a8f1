/*
 * Hands the run's input script to the runtime's input system and supplies the world-to-screen
 * conversion for scripts written in world units.
 */
#include "app/InputSetup.h"

#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptInputSource.h"
#include "engine/render/Camera.h"

#include <iostream>

namespace flingkeep {

engine::ScriptInputSource::WorldToScreen WorldToScreenOfMainCamera()
{
    return [](engine::Vector2 world) -> engine::Vector2 {
        // The camera is looked up at each conversion, so a change of main camera takes effect at
        // once. With none, the point comes back unconverted after an error is logged.
        const engine::Camera* camera = engine::Camera::Main();
        if (camera == nullptr) {
            engine::Log::Error("input script in world units: there is no main camera to convert with");
            return world;
        }
        const engine::Vector3 screen = camera->WorldToScreen(engine::Vector3(world.x, world.y, 0.0f));
        return {screen.x, screen.y};
    };
}

bool InstallInputSources(GameHost& host)
{
    if (auto script = host.TakeInputScript()) {
        host.Runtime().Input().AddSource(std::move(script));
    }
    return true;
}

}  // namespace flingkeep
