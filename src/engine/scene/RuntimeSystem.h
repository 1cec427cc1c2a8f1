#pragma once
// RuntimeSystem: a part of the engine that the frame loop drives (a physics world, the
// interface, animators, tweens, particles, the renderer). The runtime makes every system
// when it is made, in one place (RuntimeSystems.cpp), each from its part of the
// SystemSettings, and keeps them as long as it lives; Runtime::GetSystem<S>() reaches one.
//
// Each stage of the frame calls every system in one order: physics 2D, physics 3D,
// interface, animation, tweens, particles, render.

namespace engine {

class Component;
class SceneObject;

class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;

    // After the input snapshot of the frame, before pending OnStart calls.
    virtual void BeginFrame() {}
    // One physics step of `step` seconds: step the world, write transforms back,
    // deliver contact and trigger callbacks. Runs after every component's OnPhysicsStep.
    virtual void PhysicsStep(float step) {}
    // After the frame's physics steps: pointer routing for the interface.
    virtual void InterfaceEvents() {}
    // After OnFrame and coroutines.
    virtual void Animate(float deltaTime) {}
    virtual void UpdateTweens() {}
    // After OnLateFrame and the end-of-frame destructions.
    virtual void Render() {}

    // A component is being destroyed (its OnDestroy has run); drop anything kept for it.
    virtual void OnComponentDestroyed(Component& component) {}
    // The scene is about to be replaced (objects kept across scenes survive).
    virtual void OnSceneUnloading() {}
};

}  // namespace engine
