#pragma once
// RuntimeSystem: a part of the engine that the frame loop drives (a physics world, the
// pointer routing, animators, tweens, particles, the renderer). The runtime makes every
// system when it is made, in one place above them all (engine/runtime/RuntimeSystems.cpp),
// each from its own settings, and keeps them as long as it lives;
// Runtime::GetSystem<S>() reaches one.
//
// The frame calls each stage below on every system, in the order they were made:
// physics 2D, physics 3D, collider pointer presses, interface, animation, tweens,
// particles, render. Each stage is named after what runs in it.

namespace engine {

class Component;
class SceneObject;

class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;

    // After the input snapshot of the frame, before pending OnStart calls: the interface
    // lays out its canvases.
    virtual void LayOut() {}
    // One physics step of `step` seconds: step the world, write transforms back,
    // deliver contact and trigger callbacks. Runs after every component's OnPhysicsStep.
    virtual void PhysicsStep(float step) {}
    // After the frame's physics steps: interpolated bodies take their drawn place.
    virtual void InterpolateBodies() {}
    // Then the frame's pointer events: presses on colliders, touches on widgets.
    virtual void RoutePointer() {}
    // After OnFrame and coroutines: animators.
    virtual void Animate(float deltaTime) {}
    // Then tweens, then particles.
    virtual void UpdateTweens() {}
    virtual void UpdateParticles() {}
    // After OnLateFrame and the end-of-frame destructions.
    virtual void Render() {}

    // A component is being destroyed (its OnDestroy has run); drop anything kept for it.
    virtual void OnComponentDestroyed(Component& component) {}
    // The scene is about to be replaced (objects kept across scenes survive).
    virtual void OnSceneUnloading() {}
};

}  // namespace engine
