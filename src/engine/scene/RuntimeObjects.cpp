// Runtime: making, activating and destroying objects and components; coroutines.

#include "engine/scene/Runtime.h"

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/TemplateBuilder.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace engine {

// ---- objects ------------------------------------------------------------------------

SceneObject& Runtime::NewObject(std::string name, SceneObject* parent)
{
    // Keyed by its own address and held through a unique_ptr, the object stays put when the map
    // rehashes, so the returned reference lasts until ReleaseObject erases the entry. No hook runs
    // here; callers finish with ActivateHierarchy.
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    _objects.emplace(&ref, std::move(object));
    if (parent != nullptr) {
        ref._transform.AttachTo(parent->_transform);
    } else {
        _roots.push_back(&ref);
    }
    return ref;
}

SceneObject& Runtime::CreateObject(std::string name, SceneObject* parent)
{
    RuntimeScope scope(*this);
    SceneObject& object = NewObject(std::move(name), parent);
    ActivateHierarchy(object);
    return object;
}

SceneObject& Runtime::Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent)
{
    RuntimeScope scope(*this);
    TemplateBuilder builder(*this, *_assets);
    // The whole hierarchy is built before any hook runs, so an OnCreate already finds every object
    // and component of the instance.
    SceneObject& root = builder.BuildTemplate(objectTemplate, parent);
    ActivateHierarchy(root);
    return root;
}

SceneObject& Runtime::Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Quaternion rotation,
                                  SceneObject* parent)
{
    RuntimeScope scope(*this);
    TemplateBuilder builder(*this, *_assets);
    SceneObject& root = builder.BuildTemplate(objectTemplate, parent);
    // Placed before activation, so OnCreate and OnEnable already see the final position.
    root._transform.SetPositionAndRotation(position, rotation);
    ActivateHierarchy(root);
    return root;
}

SceneObject* Runtime::FindObject(std::string_view name) const
{
    for (SceneObject* root : _roots) {
        SceneObject* found = nullptr;
        root->VisitHierarchy([&](SceneObject& o) {
            // The visit is not cut short after a match; the null test keeps the first one. Objects
            // already marked for destruction are passed over.
            if (found == nullptr && o.Name() == name && !o._destroyPending) found = &o;
        });
        if (found != nullptr) return found;
    }
    return nullptr;
}

// Needs the fully constructed component: typeid must give its real class, which it would not
// inside the Component constructor. Slots follow the order of registration, and that is what keeps
// every list in creation order.
void Runtime::RegisterComponent(Component& component)
{
    component._slot = _components.size();
    _components.push_back(&component);
    ClassFacts& facts = _classFacts[std::type_index(typeid(component))];
    AddToTypeLists(component, facts.typeOffsets);
    const unsigned char defaults = facts.defaultHooks;
    for (int hook = 0; hook < Component::kHookCount; ++hook) {
        // One bit per hook: with defaults 5 (binary 101), hooks 0 and 2 are skipped and the
        // component joins only list 1.
        if ((defaults & (1u << hook)) != 0) {
            component._hookSlots[hook] = kNotInHookList;  // the class has no such hook
            continue;
        }
        component._hookSlots[hook] = _hookLists[hook].size();
        _hookLists[hook].push_back(&component);
    }
}

void Runtime::AddToTypeLists(Component& component, std::vector<std::ptrdiff_t>& offsets)
{
    char* const base = reinterpret_cast<char*>(&component);
    // Casts run only for lists this class has not been tested against. With 3 known offsets and 5
    // lists, lists 3 and 4 are cast once; later components of the class reuse all 5 offsets. This
    // holds because a base sits at the same offset in every object of the same dynamic class.
    while (offsets.size() < _typeListOrder.size()) {
        void* asType = _typeListOrder[offsets.size()]->cast(&component);
        offsets.push_back(asType != nullptr ? static_cast<char*>(asType) - base : kNotOfType);
    }
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        if (offsets[i] != kNotOfType)
            _typeListOrder[i]->entries.push_back({&component, base + offsets[i], component._slot});
    }
}

// Entries are set to null, not erased, so the slots of other components and any loop by index stay
// valid. Type lists are left alone: IsCurrent rejects their entry once the slot is null.
void Runtime::UnregisterComponent(Component& component)
{
    if (component._slot < _components.size() && _components[component._slot] == &component) {
        _components[component._slot] = nullptr;
        ++_deadComponents;
    }
    for (int hook = 0; hook < Component::kHookCount; ++hook) {
        std::vector<Component*>& list = _hookLists[hook];
        const std::size_t slot = component._hookSlots[hook];
        // kNotInHookList is larger than any list size, so a component outside this list fails the
        // first test.
        if (slot < list.size() && list[slot] == &component) {
            list[slot] = nullptr;
            ++_deadHookEntries[hook];
        }
    }
}

void Runtime::ActivateHierarchy(SceneObject& root)
{
    // Objects go live in hierarchy order; active ones run their components' lifecycle.
    std::vector<SceneObject*> order;
    // The order is taken before any hook runs, so hooks may add or move objects without disturbing
    // the walk. All objects are live before the first hook.
    root.VisitHierarchy([&](SceneObject& o) { order.push_back(&o); });
    for (SceneObject* o : order) {
        o->_live = true;
    }
    for (SceneObject* o : order) {
        // Tested for each object in turn, because a hook of an earlier one may have deactivated it
        // or marked it for destruction.
        if (o->IsAlive() && !o->_destroyPending && o->IsActiveInHierarchy()) {
            ActivateComponents(*o);
        }
    }
}

void Runtime::ActivateComponents(SceneObject& object)
{
    // Components added during these calls are handled by AttachComponent itself.
    const std::size_t count = object._components.size();
    // Indexed, with the size read again each time: a hook may grow the vector and move its
    // storage, or shrink it below the first count.
    for (std::size_t i = 0; i < count && i < object._components.size(); ++i) {
        ActivateComponent(*object._components[i]);
    }
}

void Runtime::ActivateComponent(Component& component)
{
    if (component._destroyPending) return;
    CreateComponent(component);
    // OnCreate runs even for a disabled component. The enabled and active flags are read after it
    // because OnCreate may change them.
    if (component._enabled && component.Owner().IsActiveInHierarchy()) EnableComponent(component);
}

void Runtime::CreateComponent(Component& component)
{
    if (component._created) return;
    // Set before the call, so a hook that leads back here cannot run OnCreate twice, and one that
    // throws is not tried again.
    component._created = true;
    Guard(&component, "OnCreate", [&] { component.OnCreate(); });
}

void Runtime::EnableComponent(Component& component)
{
    if (component._enabledState) return;
    component._enabledState = true;
    if (!component._started) {
        // Queued as a Life, not a pointer, so a component destroyed before its start can be
        // recognised. Disabling and enabling it again before then queues it a second time.
        _pendingStarts.push_back(component.Life());
    }
    Guard(&component, "OnEnable", [&] { component.OnEnable(); });
}

void Runtime::DisableComponent(Component& component)
{
    // OnDisable runs only after a matching enable, so a component that was never enabled does not
    // get it.
    if (!component._enabledState) return;
    component._enabledState = false;
    Guard(&component, "OnDisable", [&] { component.OnDisable(); });
}

void Runtime::DeactivateHierarchy(SceneObject& root)
{
    root.VisitHierarchy(
        [&](SceneObject& o) {
            for (auto& c : o._components) {
                DisableComponent(*c);
                // Routines end here for good; activating the object again does not resume them.
                StopRoutines(*c);
            }
        },
        true);
}

// Without a delay the object is marked at once, so FindObject skips it and a second call returns
// early. With a delay it stays unmarked and usable until due: at time 10 with a delay of 2.5 it
// falls due at 12.5. A negative delay counts as 0.
void Runtime::Destroy(SceneObject& object, float delaySeconds)
{
    if (object._destroyPending || !object.IsAlive()) return;
    if (delaySeconds <= 0) {
        object._destroyPending = true;
    }
    _pendingDestroys.push_back({object.Life(), _time.time + std::max(0.0f, delaySeconds), false});
}

void Runtime::Destroy(Component& component, float delaySeconds)
{
    if (component._destroyPending || !component.IsAlive()) return;
    if (delaySeconds <= 0) {
        component._destroyPending = true;
    }
    _pendingDestroys.push_back({component.Life(), _time.time + std::max(0.0f, delaySeconds), true});
}

void Runtime::KeepAcrossScenes(SceneObject& object)
{
    // The flag goes on the root, so passing a child keeps the whole tree it belongs to.
    object.GetTransform().Root().Owner()._keepAcrossScenes = true;
}

void Runtime::DestroyNow(SceneObject& object)
{
    if (!object.IsAlive()) return;
    EndHierarchy(object);
    // The pointer must leave _roots before ReleaseObject frees the object; for an object that is
    // not listed this does nothing.
    std::erase(_roots, &object);
    ReleaseObject(object);
}

void Runtime::DestroyRootsNow(const std::vector<SceneObject*>& roots)
{
    // One pass over the root list for all of them: erasing each alone costs the length of
    // the list every time. They are freed only after it, so no new object can take the
    // address of one still listed.
    // Lives, not pointers, tell whether a root is still there: an OnDestroy may destroy
    // another root of the list.
    std::vector<std::shared_ptr<ObjectLife>> lives;
    lives.reserve(roots.size());
    for (SceneObject* root : roots) lives.push_back(root->Life());
    std::unordered_set<SceneObject*> ended;
    for (const auto& life : lives) {
        auto* root = static_cast<SceneObject*>(life->object);
        // EndHierarchy frees nothing, so the `ended` test is what keeps a root listed twice from
        // being ended twice.
        if (root == nullptr || !root->IsAlive() || ended.count(root) != 0) continue;
        EndHierarchy(*root);
        ended.insert(root);
    }
    std::erase_if(_roots, [&ended](SceneObject* root) { return ended.count(root) != 0; });
    for (const auto& life : lives) {
        auto* root = static_cast<SceneObject*>(life->object);
        // The erase succeeds once per root, so a duplicate in the list is released only once.
        if (root != nullptr && ended.erase(root) != 0) ReleaseObject(*root);
    }
}

void Runtime::EndHierarchy(SceneObject& object)
{
    std::vector<SceneObject*> order;
    object.VisitHierarchy([&](SceneObject& o) { order.push_back(&o); });
    for (SceneObject* o : order) {
        // Everything is marked before the first OnDestroy, so a handler that calls Destroy on
        // another object of this hierarchy has no effect and FindObject no longer returns one.
        o->_destroyPending = true;
    }
    for (SceneObject* o : order) {
        for (auto& c : o->_components) {
            if (c->IsAlive()) DestroyComponentNow(*c);
        }
    }
    // Detached last, so the handlers above still see the object under its parent.
    object._transform.DetachFromParent();
}

// The order matters: OnDisable, routines stopped, OnDestroy, then the systems are told while the
// component's life still lasts, and only then does its life end and its slot empty. Guard keeps an
// ordinary exception in a hook from skipping the later steps; a ContentError still passes through.
void Runtime::DestroyComponentNow(Component& component)
{
    if (!component.IsAlive()) return;
    component._destroyPending = true;
    DisableComponent(component);
    StopRoutines(component);
    // OnDestroy pairs with OnCreate: a component on an object that was never active gets neither.
    if (component._created) {
        Guard(&component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    for (const auto& system : _systems) system->OnComponentDestroyed(component);
    component.EndLife();
    UnregisterComponent(component);
}

void Runtime::ReleaseObject(SceneObject& object)
{
    // Children first; the object's components were already destroyed.
    for (Transform* child : std::vector<Transform*>(object._transform._children)) {
        // The link is cut here on the child's side and by the clear below on the parent's, so
        // neither keeps a pointer to a freed object.
        child->_parent = nullptr;
        ReleaseObject(child->Owner());
    }
    object._transform._children.clear();
    // Life ends before the erase, which frees the object: holders of its Life can then see that it
    // is gone. `object` must not be used after the erase.
    object.EndLife();
    _objects.erase(&object);
}

void Runtime::DiscardUnbuilt(const std::vector<SceneObject*>& roots, const std::function<void(SceneObject&)>& inspect)
{
    if (inspect) {
        for (SceneObject* root : roots) inspect(*root);
    }
    for (SceneObject* root : roots) {
        std::vector<SceneObject*> order;
        root->VisitHierarchy([&](SceneObject& o) { order.push_back(&o); });
        for (SceneObject* o : order) {
            for (auto& c : o->_components) {
                // No OnDisable or OnDestroy, and no word to the systems: these components were
                // never activated.
                c->EndLife();
                UnregisterComponent(*c);
            }
        }
        root->_transform.DetachFromParent();
    }
    // One pass over the root list, however many roots go.
    const std::unordered_set<SceneObject*> discarded(roots.begin(), roots.end());
    std::erase_if(_roots, [&discarded](SceneObject* root) { return discarded.count(root) != 0; });
    for (SceneObject* root : roots) ReleaseObject(*root);
}

void Runtime::CompactComponents()
{
    // Compacts only above 64 empty slots and above a quarter of the list: 65 of 259 qualifies (260
    // > 259), 65 of 260 does not. This keeps the cost of renumbering rare.
    if (_deadComponents > 64 && _deadComponents * 4 > _components.size()) {
        // Must come first: IsCurrent compares with the old slots, and the renumbering below reads
        // entry.component, which for a stale entry may already be freed.
        CompactTypeLists();
        std::erase(_components, nullptr);
        for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->_slot = i;
        for (auto& [type, list] : _typeLists) {
            for (TypeEntry& entry : list.entries) entry.slot = entry.component->_slot;
        }
        _deadComponents = 0;
    }
    CompactHookLists();
}

const Runtime::ComponentTypeList& Runtime::MakeTypeList(std::type_index type, void* (*cast)(Component*)) const
{
    ComponentTypeList& list = _typeLists[type];
    list.cast = cast;
    // The pointer stays good because an unordered_map does not move its elements when it grows.
    // Classes registered earlier have fewer offsets than there are lists now; AddToTypeLists
    // catches up at their next component.
    _typeListOrder.push_back(&list);
    // Walking the slots upwards gives the new list creation order, the same order later additions
    // keep.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (_components[i] == nullptr) continue;
        if (void* asType = cast(_components[i])) list.entries.push_back({_components[i], asType, i});
    }
    return list;
}

void Runtime::CompactTypeLists()
{
    // Before _components itself: entries whose slot no longer holds their component go.
    for (auto& [type, list] : _typeLists) {
        std::erase_if(list.entries, [this](const TypeEntry& entry) { return !IsCurrent(entry); });
    }
}

void Runtime::CompactHookLists()
{
    const bool sweep = _hookListsToSweep;
    _hookListsToSweep = false;
    for (int hook = 0; hook < Component::kHookCount; ++hook) {
        std::vector<Component*>& list = _hookLists[hook];
        if (sweep) {
            // Components of classes that turned out to leave this hook to the default go,
            // whether or not they were ever called.
            const unsigned char bit = static_cast<unsigned char>(1u << hook);
            for (Component*& c : list) {
                if (c == nullptr) continue;
                const auto known = _classFacts.find(std::type_index(typeid(*c)));
                if (known == _classFacts.end() || (known->second.defaultHooks & bit) == 0) continue;
                // The slot is reset along with the entry, so UnregisterComponent does not count
                // the same entry as dead again.
                c->_hookSlots[hook] = kNotInHookList;
                c = nullptr;
                ++_deadHookEntries[hook];
            }
        }
        // Null entries cost a look each frame: they go once they are a quarter of the list.
        if (_deadHookEntries[hook] == 0 || _deadHookEntries[hook] * 4 < list.size()) continue;
        std::erase(list, nullptr);
        // Erasing shifts the entries, and UnregisterComponent finds them by slot, so each slot is
        // written anew.
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->_hookSlots[hook] = i;
        _deadHookEntries[hook] = 0;
    }
}

// ---- coroutines -----------------------------------------------------------------------

void Runtime::StartRoutine(Component& owner, const std::shared_ptr<detail::RoutineState>& state)
{
    if (!state || state->started) return;
    state->started = true;
    if (!owner.IsAlive() || owner._destroyPending || !owner.Owner().IsActiveInHierarchy()) {
        Log::Warning("Coroutine not started: '{}' is inactive or destroyed", owner.Owner().Path());
        state->stopped = true;
        return;
    }
    state->handle.promise().owner = &owner;
    // Listed before the first resume, so a StopRoutines called from the routine's own body finds
    // it.
    _routines.push_back({&owner, owner.Life(), state});
    // `state` is a reference to someone else's pointer; this copy keeps the routine's state alive
    // if that pointer is dropped while the body runs.
    std::shared_ptr<detail::RoutineState> hold = state;
    Guard(&owner, "coroutine", [&] {
        // The body runs up to its first suspension inside this call, not in the next coroutine
        // stage.
        hold->handle.resume();
        if (hold->handle.done() && hold->handle.promise().exception) {
            // The exception waits in the promise, so it is rethrown here for Guard to report. The
            // exchange empties the promise, so it is reported once.
            std::rethrow_exception(std::exchange(hold->handle.promise().exception, nullptr));
        }
    });
}

void Runtime::StopRoutines(const Component& owner, const detail::RoutineState* only)
{
    for (RoutineEntry& entry : _routines) {
        if (entry.owner == &owner && (only == nullptr || entry.state.get() == only)) {
            // Only marks the entry. The call may come from a running routine, while ResumeRoutines
            // is walking the list; the entries go at the end of that walk.
            entry.state->stopped = true;
        }
    }
}

void Runtime::ResumeRoutines()
{
    // Routines started during this pass lie beyond `count`; StartRoutine has already run their
    // first part.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count && i < _routines.size(); ++i) {
        // A copy, because a resumed body may start another routine and move the vector's storage.
        RoutineEntry entry = _routines[i];
        if (entry.state->Done()) continue;
        // The life is tested first, since `owner` may point to a freed component. An inactive
        // owner stops the routine rather than pausing it.
        if (entry.ownerLife->object == nullptr || !entry.owner->Owner().IsActiveInHierarchy()) {
            entry.state->stopped = true;
            continue;
        }
        auto& promise = entry.state->handle.promise();
        // A routine resumes in a later frame than the one it suspended in: suspended in frame 10,
        // it is skipped while frameCount is 10 and considered from 11.
        if (promise.suspendedFrame >= _time.frameCount) continue;
        if (promise.wait.ready && !promise.wait.ready()) continue;
        // Cleared before resuming, because the body may set its next wait during the resume and
        // clearing afterwards would lose it.
        promise.wait = {};
        Guard(entry.owner, "coroutine", [&] {
            entry.state->handle.resume();
            if (entry.state->handle.done() && entry.state->handle.promise().exception) {
                std::rethrow_exception(std::exchange(entry.state->handle.promise().exception, nullptr));
            }
        });
    }
    std::erase_if(_routines, [](const RoutineEntry& e) { return e.state->Done(); });
}

}  // namespace engine
