#pragma once
// RuntimeSystem: a part of the engine that the frame loop drives (a physics world, the
// interface, animators, tweens, the renderer). Systems are made on first use through
// Runtime::GetSystem<S>() and live as long as their runtime.
//
// A system class declares `static constexpr int kOrder`: systems run their stage in
// increasing order (physics 2D 100, physics 3D 200, interface 300, animation 400,
// tweens 500, particles 600, render 1000).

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
