#pragma once
// Component: behaviour attached to a SceneObject. Game and engine behaviours derive
// from it and override the hooks they need.
//
// Lifecycle, as the runtime calls it (every call is guarded: an exception ends that
// call, is logged as an error line, and the frame goes on):
//
//   OnBuilt()       once, when the template or scene file that made the component has
//                   been built and every field of it read (references resolved, the
//                   instances' overrides applied), before anything goes live; also for
//                   objects built inactive. A component that shapes its siblings from a
//                   few authored values does it here.
//   OnCreate()      once, when the object is first active in a live scene (for a new
//                   template instance: for every component in hierarchy order before
//                   Instantiate returns), also for disabled components.
//   OnEnable()      right after OnCreate when enabled, and whenever the component becomes
//                   enabled and active again. OnDisable() when it stops being so.
//   OnStart()       once, at the start of the first frame in which it is enabled, before
//                   that frame's physics steps.
//   Each frame:     OnPhysicsStep() for every physics step of the frame (with the physics
//                   worlds' contact and trigger callbacks after each step), widget events,
//                   OnFrame(), coroutines, animators, tweens, OnLateFrame().
//   OnDestroy()     when the object or component is destroyed (end of the frame), after
//                   OnDisable.
//
// Frame and physics hooks reach started, enabled components of active objects, in
// creation order. Contact, trigger, pointer and application callbacks reach every
// component of an active object, enabled or not.

#include "engine/core/EngineObject.h"
#include "engine/scene/Coroutine.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Collider2D;
class Fields;
class Runtime;
class SceneObject;
class Transform;
struct Contact2D;

class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override;

    // The object this component is attached to, and its transform.
    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    Runtime& GetRuntime() const;

    // The enabled flag: a disabled component gets no frame or physics hooks.
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Shortcuts to the owner's tag and components.
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;
    template <class T>
    T* GetComponent() const;

    // The name the class is registered under ("EnemyMovement"), or its C++ name.
    std::string TypeName() const;

    // Lists the fields and named methods of the class; see Fields.h.
    virtual void Reflect(Fields& fields) {}
    // A method listed in Reflect under this name, or an empty function.
    std::function<void()> FindMethod(std::string_view name);

    // Starts a coroutine owned by this component (it runs up to its first wait now).
    // The returned handle may be awaited or passed to StopRoutine.
    Coroutine StartRoutine(Coroutine routine);
    void StopRoutine(const Coroutine& routine);
    // Ends every coroutine this component started.
    void StopAllRoutines();

    // Lifecycle hooks (see the header comment).
    virtual void OnBuilt() {}
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    // The three frame hooks: a class that does not override one is struck off the
    // runtime's list for it at its first call.
    virtual void OnPhysicsStep() { _unusedHooks |= kPhysicsStepHook; }
    virtual void OnFrame() { _unusedHooks |= kFrameHook; }
    virtual void OnLateFrame() { _unusedHooks |= kLateFrameHook; }
    virtual void OnDestroy() {}

    // Physics callbacks, delivered after the step that produced them. A class that does
    // not override a contact callback is known not to listen after its first call, and the
    // contact is no longer worked out for it.
    virtual void OnContactBegin(const Contact2D& contact) { _unusedHooks |= kContactBeginHook; }
    virtual void OnContactStay(const Contact2D& contact) { _unusedHooks |= kContactStayHook; }
    virtual void OnContactEnd(const Contact2D& contact) { _unusedHooks |= kContactEndHook; }
    virtual void OnTriggerBegin(Collider2D& other) {}
    virtual void OnTriggerEnd(Collider2D& other) {}
    // The primary pointer went down over this object's 2D collider.
    virtual void OnPointerPress() {}

    // Application notifications.
    virtual void OnAppPause(bool paused) {}
    virtual void OnAppFocus(bool focused) {}
    virtual void OnAppQuit() {}

    bool IsCreated() const { return _created; }
    // False once the class has turned out to leave that contact callback to the default.
    enum class ContactCallback : unsigned char { Begin = 8, Stay = 16, End = 32 };
    bool MayListenTo(ContactCallback callback) const
    {
        return (_unusedHooks & static_cast<unsigned char>(callback)) == 0;
    }
    bool IsStarted() const { return _started; }
    bool IsMarkedForDestruction() const { return _destroyPending; }

private:
    friend class Runtime;
    friend class SceneObject;
    friend class TemplateBuilder;

    // The frame hooks the runtime keeps a list of components for (Runtime::ForEachRunning),
    // by name; a hook's value indexes those lists, and its bit marks it in _unusedHooks.
    enum class FrameHook : unsigned char { PhysicsStep = 0, Frame = 1, LateFrame = 2 };
    static constexpr int kHookCount = 3;
    static constexpr unsigned char HookBit(FrameHook hook)
    {
        return static_cast<unsigned char>(1u << static_cast<unsigned>(hook));
    }
    static constexpr unsigned char kPhysicsStepHook = 1u << static_cast<unsigned>(FrameHook::PhysicsStep);
    static constexpr unsigned char kFrameHook = 1u << static_cast<unsigned>(FrameHook::Frame);
    static constexpr unsigned char kLateFrameHook = 1u << static_cast<unsigned>(FrameHook::LateFrame);
    static constexpr unsigned char kContactBeginHook = static_cast<unsigned char>(ContactCallback::Begin);
    static constexpr unsigned char kContactStayHook = static_cast<unsigned char>(ContactCallback::Stay);
    static constexpr unsigned char kContactEndHook = static_cast<unsigned char>(ContactCallback::End);

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _enabledState = false;  // OnEnable called and no OnDisable since
    bool _destroyPending = false;
    std::size_t _slot = 0;  // index in the runtime's creation-ordered list
    std::size_t _hookSlots[kHookCount] = {};  // index in the runtime's list of each frame hook
    unsigned char _unusedHooks = 0;  // frame hooks and contact callbacks the class leaves to these defaults
};

}  // namespace engine

#include "engine/scene/SceneObject.h"

inline engine::Transform& engine::Component::GetTransform() const
{
    return _owner->GetTransform();
}

template <class T>
T* engine::Component::GetComponent() const
{
    return _owner->GetComponent<T>();
}
