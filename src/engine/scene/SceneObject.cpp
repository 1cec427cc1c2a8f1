/*
 * Keeps a scene node's activity, layer, components and place in the runtime's root list
 * consistent. The object holds the state while the runtime runs the hooks, so methods update
 * fields and change counters first and call into the runtime afterwards. Components are activated
 * or deactivated from here only when the object is live and not marked for destruction.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"

#include <stdexcept>

namespace engine {

SceneObject::SceneObject(Runtime& runtime, std::string name)
    : _runtime(&runtime), _changes(&runtime._changes), _transform(*this, runtime._changes)
{
    SetName(std::move(name));
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Parent() const
{
    return _transform.Parent() != nullptr ? &_transform.Parent()->Owner() : nullptr;
}

bool SceneObject::IsGone(const Component& c)
{
    return !c.IsAlive();
}

void SceneObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31) {
        throw std::out_of_range("SceneObject::SetLayer: layer " + std::to_string(layer) + " is outside 0-31");
    }
    if (layer == _layer) return;
    _layer = layer;
    ++_changes->layers;
}

bool SceneObject::IsActiveInHierarchy() const
{
    for (const SceneObject* o = this; o != nullptr; o = o->Parent()) {
        if (!o->_activeSelf) return false;
    }
    return true;
}

void SceneObject::SetActive(bool active)
{
    if (_activeSelf == active) return;
    // Taken before the flag changes, for the comparison below.
    const bool wasActive = IsActiveInHierarchy();
    _activeSelf = active;
    ++_changes->activity;
    if (!_live || _destroyPending) return;
    RuntimeScope scope(*_runtime);
    const bool isActive = IsActiveInHierarchy();
    // Under an inactive parent the flag changes but the effective state does not, so no hooks run.
    if (wasActive == isActive) return;
    if (isActive) {
        VisitHierarchy(
            [this](SceneObject& o) {
                // Checked again for each object, since an earlier hook in this walk may have
                // switched it or a parent off.
                if (o.IsActiveInHierarchy()) _runtime->ActivateComponents(o);
            },
            false);
    } else {
        _runtime->DeactivateHierarchy(*this);
    }
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component)
{
    RuntimeScope scope(*_runtime);
    Component& c = *component;
    c._owner = this;
    _components.push_back(std::move(component));
    ++_changes->structure;
    _runtime->RegisterComponent(c);
    // While a template is being built the component is only registered, so it is not created
    // before its fields are set.
    if (_live && !_destroyPending && IsActiveInHierarchy()) {
        _runtime->ActivateComponent(c);
    }
    return &c;
}

std::string SceneObject::Path() const
{
    const SceneObject* parent = Parent();
    return parent != nullptr ? parent->Path() + "/" + Name() : Name();
}

void SceneObject::OnParentChanged()
{
    // A root that gets a parent leaves the root list; an object that loses one joins it.
    auto& roots = _runtime->_roots;
    const auto it = std::find(roots.begin(), roots.end(), this);
    if (Parent() == nullptr && it == roots.end()) {
        roots.push_back(this);
    } else if (Parent() != nullptr && it != roots.end()) {
        roots.erase(it);
    }
}

}  // namespace engine
