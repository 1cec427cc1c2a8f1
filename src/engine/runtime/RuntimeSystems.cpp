// Runtime: making the engine systems, in one place, each from its settings. This is the
// engine's composition root: it stands above every system (engine/runtime), while the
// runtime's frame loop below them (engine/scene) knows them only as RuntimeSystems.

#include "engine/runtime/SystemSettings.h"
#include "engine/scene/Runtime.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/ColliderPointerPress.h"
#include "engine/ui/InterfaceSystem.h"

#include <filesystem>

namespace engine {

// The seed is stored before the file is looked for, so it also reaches the particles when there is
// no physics.json. The physics step is not read from the file and keeps its default.
SystemSettings SystemSettings::FromContent(Assets& assets, std::uint64_t seed)
{
    SystemSettings settings;
    settings.particles.seed = seed;
    const char* const file = "physics.json";
    if (!std::filesystem::exists(assets.ContentRoot() / file)) return settings;
    const std::unique_ptr<PhysicsSettings> physics = PhysicsSettings::FromJson(assets.ReadJson(file), file);
    settings.physics2D.gravity = physics->Gravity2D();
    settings.physics2D.collisions = physics->Collisions2D();
    settings.physics3D.gravity = physics->Gravity3D();
    settings.physics3D.collisions = physics->Collisions3D();
    return settings;
}

// Only ContentError is caught here; other exceptions pass through to the caller.
SystemSettings Runtime::SystemSettingsOfContent()
{
    try {
        return SystemSettings::FromContent(*_assets, _settings.seed);
    } catch (const ContentError& e) {
        Log::Error("Physics settings: {}; every layer touches every layer", e.what());
        // Starts again from a fresh struct, so the gravities fall back to their defaults along
        // with the layer matrices, and the seed has to be put in again.
        SystemSettings defaults;
        defaults.particles.seed = _settings.seed;
        return defaults;
    }
}

void Runtime::CreateSystems()
{
    // Settings handed to the runtime win as a whole: physics.json is then not read, and the
    // particle seed is the one inside them, not `_settings.seed`.
    const SystemSettings settings = _settings.systems ? *_settings.systems : SystemSettingsOfContent();
    _time.physicsStep = settings.physicsStep;
    // The order of their stages within the frame.
    AddSystem(std::make_unique<Physics2DWorld>(*this, settings.physics2D));
    AddSystem(std::make_unique<Physics3DWorld>(*this, settings.physics3D));
    // GetSystem looks up the 2D world added above, so this line must stay after that one.
    AddSystem(std::make_unique<ColliderPointerPress>(*this, GetSystem<Physics2DWorld>()));
    AddSystem(std::make_unique<InterfaceSystem>(*this));
    AddSystem(std::make_unique<AnimationSystem>(*this));
    AddSystem(std::make_unique<TweenSystem>(*this));
    AddSystem(std::make_unique<ParticleSystem>(*this, settings.particles));
    AddSystem(std::make_unique<RenderSystem>(*this));
}

}  // namespace engine
