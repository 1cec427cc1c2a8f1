#pragma once
// SceneObject: a named node of a scene with a tag, a layer (0–31), an active flag, a
// Transform, an ordered list of components and, through its transform, children.
//
// Scene objects are owned by the Runtime. Create them with Runtime::CreateObject or by
// instantiating a template; remove them with Destroy (it takes effect at the end of the
// frame). Hierarchy order is depth-first, parent first, children in order.

#include "engine/core/EngineObject.h"
#include "engine/scene/ChangeCounters.h"
#include "engine/scene/RuntimeScope.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Runtime;

class SceneObject : public EngineObject {
public:
    SceneObject(Runtime& runtime, std::string name);
    ~SceneObject() override;

    Runtime& GetRuntime() const { return *_runtime; }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    SceneObject* Parent() const;

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    // Layer number 0–31 (other values are refused with std::out_of_range). The physics
    // worlds read the new layer at their next step.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    // The object's own active flag, and whether it and all its parents are active.
    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const;
    // Activation runs OnCreate/OnEnable (or OnDisable) for the affected components, in
    // hierarchy order.
    void SetActive(bool active);

    // Adds a component; on a live object it is created (and enabled) at once. The
    // component is made, and its hooks run, with this object's runtime current.
    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        RuntimeScope scope(*_runtime);
        return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AttachComponent(std::unique_ptr<Component> component);

    // The first component of type T (a class or an interface), or nullptr.
    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : _components) {
            if (auto* match = dynamic_cast<T*>(c.get()); match != nullptr && !IsGone(*c)) {
                return match;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> result;
        for (const auto& c : _components) {
            if (auto* match = dynamic_cast<T*>(c.get()); match != nullptr && !IsGone(*c)) {
                result.push_back(match);
            }
        }
        return result;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // This object and its descendants in hierarchy order; inactive ones are skipped
    // (with their subtrees) unless includeInactive.
    template <class T>
    T* FindInChildren(bool includeInactive = false);
    template <class T>
    std::vector<T*> FindAllInChildren(bool includeInactive = false);
    // This object, then its parents upwards.
    template <class T>
    T* FindInParents();

    // Visits this object and its descendants in hierarchy order.
    template <class F>
    void VisitHierarchy(F&& visit, bool includeInactive = true)
    {
        if (!includeInactive && !_activeSelf) {
            return;
        }
        visit(*this);
        for (Transform* child : _transform.Children()) {
            child->Owner().VisitHierarchy(visit, includeInactive);
        }
    }

    // The '/'-separated names from the root down to this object.
    std::string Path() const;

    // The change counts of this object's runtime (layers, structure, activity, moves).
    const ChangeCounters& Changes() const { return *_changes; }

    // The counts a cache of a hierarchy's shape keeps with what it found: while Now() equals
    // them, no object of `object`'s runtime got or lost a parent or a component, and no
    // engine object ended (EngineObject::EndedLifeCount); `activity` for caches of the
    // active part only.
    struct ShapeStamp {
        std::uint64_t structure = ~std::uint64_t{0}, ended = ~std::uint64_t{0}, activity = ~std::uint64_t{0};
        static ShapeStamp Now(const SceneObject& object, bool withActivity);
        bool operator==(const ShapeStamp&) const = default;
    };

    bool IsKeptAcrossScenes() const { return _keepAcrossScenes; }
    bool IsMarkedForDestruction() const { return _destroyPending; }
    // False while a template instance is still being built.
    bool IsLive() const { return _live; }

private:
    friend class Runtime;
    friend class Transform;
    friend class TemplateBuilder;

    static bool IsGone(const Component& c);
    void OnParentChanged();

    Runtime* _runtime;
    ChangeCounters* _changes;
    Transform _transform;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _live = false;
    bool _keepAcrossScenes = false;
    bool _destroyPending = false;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* SceneObject::FindInChildren(bool includeInactive)
{
    T* found = nullptr;
    VisitHierarchy(
        [&](SceneObject& o) {
            if (found == nullptr) {
                found = o.GetComponent<T>();
            }
        },
        includeInactive);
    return found;
}

inline SceneObject::ShapeStamp SceneObject::ShapeStamp::Now(const SceneObject& object, bool withActivity)
{
    const ChangeCounters& changes = *object._changes;
    return {changes.structure, EngineObject::EndedLifeCount(), withActivity ? changes.activity : 0};
}

template <class T>
std::vector<T*> SceneObject::FindAllInChildren(bool includeInactive)
{
    std::vector<T*> found;
    VisitHierarchy(
        [&](SceneObject& o) {
            for (const auto& c : o._components) {
                if (auto* match = dynamic_cast<T*>(c.get()); match != nullptr && !IsGone(*c)) {
                    found.push_back(match);
                }
            }
        },
        includeInactive);
    return found;
}

template <class T>
T* SceneObject::FindInParents()
{
    for (SceneObject* o = this; o != nullptr; o = o->Parent()) {
        if (T* c = o->GetComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace engine
