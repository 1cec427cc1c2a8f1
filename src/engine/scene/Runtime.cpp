#include "engine/scene/Runtime.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/TemplateBuilder.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
Runtime* currentRuntime = nullptr;
}

// ---- construction -------------------------------------------------------------------

Runtime::Runtime(RuntimeSettings settings)
    : _settings(std::move(settings)),
      _input(std::make_unique<InputSystem>()),
      _random(_settings.seed),
      _assets(std::make_unique<Assets>(_settings.contentRoot))
{
    _input->applicationEventHandler = [this](const InputEvent& event) {
        switch (event.type) {
        case InputEventType::Pause: NotifyApplicationPause(true); break;
        case InputEventType::Resume: NotifyApplicationPause(false); break;
        case InputEventType::FocusLost: NotifyApplicationFocus(false); break;
        case InputEventType::FocusGained: NotifyApplicationFocus(true); break;
        case InputEventType::Quit: NotifyApplicationQuit(); break;
        default: break;
        }
    };
    MakeCurrent();
}

Runtime::~Runtime()
{
    MakeCurrent();
    // Tear down without lifecycle calls into game code: the process (or test) is done.
    for (auto& [key, object] : _objects) {
        for (auto& component : object->_components) {
            component->EndLife();
        }
        object->EndLife();
    }
    _routines.clear();
    _systems.clear();
    _systemsByType.clear();
    _objects.clear();
    Input::SetCurrent(nullptr);
    Random::SetSource(nullptr);
    currentRuntime = _previousCurrent != this ? _previousCurrent : nullptr;
    if (currentRuntime != nullptr) {
        currentRuntime->MakeCurrent();
    }
}

Runtime& Runtime::Current()
{
    if (currentRuntime == nullptr) {
        throw std::logic_error("no engine runtime exists: make an engine::Runtime first");
    }
    return *currentRuntime;
}

Runtime* Runtime::CurrentOrNull() { return currentRuntime; }

void Runtime::MakeCurrent()
{
    if (currentRuntime != this) {
        _previousCurrent = currentRuntime;
    }
    currentRuntime = this;
    Input::SetCurrent(_input.get());
    Random::SetSource(&_random);
}

void Runtime::AddSystem(std::type_index key, int order, std::unique_ptr<RuntimeSystem> system)
{
    _systemsByType[key] = system.get();
    auto at = std::upper_bound(_systems.begin(), _systems.end(), order,
                               [](int o, const auto& entry) { return o < entry.first; });
    _systems.insert(at, {order, std::move(system)});
}

bool Runtime::Guard(const Component* component, const char* what, const std::function<void()>& call)
{
    try {
        call();
        return true;
    } catch (const ContentError&) {
        // Broken content is not a game error: the host reports it and ends the run.
        throw;
    } catch (const std::exception& e) {
        ++_guardedErrors;
        if (component != nullptr) {
            Log::Error("{} in {}.{} on '{}': {}", "Exception", component->TypeName(), what,
                       component->_owner != nullptr ? component->_owner->Path() : std::string("?"), e.what());
        } else {
            Log::Error("Exception in {}: {}", what, e.what());
        }
    } catch (...) {
        ++_guardedErrors;
        Log::Error("Exception in {}: an unknown error", what);
    }
    return false;
}

// ---- objects ------------------------------------------------------------------------

SceneObject& Runtime::NewObject(std::string name, SceneObject* parent)
{
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    _objects.emplace(&ref, std::move(object));
    if (parent != nullptr) {
        ref._transform._parent = &parent->_transform;
        parent->_transform._children.push_back(&ref._transform);
    } else {
        _roots.push_back(&ref);
    }
    return ref;
}

SceneObject& Runtime::CreateObject(std::string name, SceneObject* parent)
{
    SceneObject& object = NewObject(std::move(name), parent);
    ActivateHierarchy(object);
    return object;
}

SceneObject& Runtime::Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent)
{
    TemplateBuilder builder(*this, *_assets);
    SceneObject& root = builder.BuildTemplate(objectTemplate, parent);
    ActivateHierarchy(root);
    return root;
}

SceneObject& Runtime::Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Quaternion rotation,
                                  SceneObject* parent)
{
    TemplateBuilder builder(*this, *_assets);
    SceneObject& root = builder.BuildTemplate(objectTemplate, parent);
    root._transform.SetPositionAndRotation(position, rotation);
    ActivateHierarchy(root);
    return root;
}

SceneObject* Runtime::FindObject(std::string_view name) const
{
    for (SceneObject* root : _roots) {
        SceneObject* found = nullptr;
        root->VisitHierarchy([&](SceneObject& o) {
            if (found == nullptr && o.Name() == name && !o._destroyPending) found = &o;
        });
        if (found != nullptr) return found;
    }
    return nullptr;
}

void Runtime::RegisterComponent(Component& component) { _components.push_back(&component); }

void Runtime::ActivateHierarchy(SceneObject& root)
{
    // Objects go live in hierarchy order; active ones run their components' lifecycle.
    std::vector<SceneObject*> order;
    root.VisitHierarchy([&](SceneObject& o) { order.push_back(&o); });
    for (SceneObject* o : order) {
        o->_live = true;
    }
    for (SceneObject* o : order) {
        if (o->IsAlive() && !o->_destroyPending && o->IsActiveInHierarchy()) {
            ActivateComponents(*o);
        }
    }
}

void Runtime::ActivateComponents(SceneObject& object)
{
    // Components added during these calls are handled by AttachComponent itself.
    const std::size_t count = object._components.size();
    for (std::size_t i = 0; i < count && i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (c._destroyPending) continue;
        CreateComponent(c);
        if (c._enabled && object.IsActiveInHierarchy()) EnableComponent(c);
    }
}

void Runtime::CreateComponent(Component& component)
{
    if (component._created) return;
    component._created = true;
    Guard(&component, "OnCreate", [&] { component.OnCreate(); });
}

void Runtime::EnableComponent(Component& component)
{
    if (component._enabledState) return;
    component._enabledState = true;
    if (!component._started) {
        _pendingStarts.push_back(component.Life());
    }
    Guard(&component, "OnEnable", [&] { component.OnEnable(); });
}

void Runtime::DisableComponent(Component& component)
{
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
                StopRoutines(*c);
            }
        },
        true);
}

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
    object.GetTransform().Root().Owner()._keepAcrossScenes = true;
}

void Runtime::DestroyNow(SceneObject& object)
{
    if (!object.IsAlive()) return;
    std::vector<SceneObject*> order;
    object.VisitHierarchy([&](SceneObject& o) { order.push_back(&o); });
    for (SceneObject* o : order) {
        o->_destroyPending = true;
    }
    for (SceneObject* o : order) {
        for (auto& c : o->_components) {
            if (c->IsAlive()) DestroyComponentNow(*c);
        }
    }
    object._transform.DetachFromParent();
    std::erase(_roots, &object);
    ReleaseObject(object);
}

void Runtime::DestroyComponentNow(Component& component)
{
    if (!component.IsAlive()) return;
    component._destroyPending = true;
    DisableComponent(component);
    StopRoutines(component);
    if (component._created) {
        Guard(&component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    for (auto& [order, system] : _systems) {
        system->OnComponentDestroyed(component);
    }
    component.EndLife();
    auto it = std::find(_components.begin(), _components.end(), &component);
    if (it != _components.end()) {
        *it = nullptr;
        ++_deadComponents;
    }
}

void Runtime::ReleaseObject(SceneObject& object)
{
    // Children first; the object's components were already destroyed.
    for (Transform* child : std::vector<Transform*>(object._transform._children)) {
        child->_parent = nullptr;
        ReleaseObject(child->Owner());
    }
    object._transform._children.clear();
    object.EndLife();
    _objects.erase(&object);
}

void Runtime::DiscardUnbuilt(SceneObject& root)
{
    std::vector<SceneObject*> order;
    root.VisitHierarchy([&](SceneObject& o) { order.push_back(&o); });
    for (SceneObject* o : order) {
        for (auto& c : o->_components) {
            c->EndLife();
            auto it = std::find(_components.begin(), _components.end(), c.get());
            if (it != _components.end()) {
                *it = nullptr;
                ++_deadComponents;
            }
        }
    }
    root._transform.DetachFromParent();
    std::erase(_roots, &root);
    ReleaseObject(root);
}

void Runtime::CompactComponents()
{
    if (_deadComponents > 64 && _deadComponents * 4 > _components.size()) {
        std::erase(_components, nullptr);
        _deadComponents = 0;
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
    _routines.push_back({&owner, owner.Life(), state});
    std::shared_ptr<detail::RoutineState> hold = state;
    Guard(&owner, "coroutine", [&] {
        hold->handle.resume();
        if (hold->handle.done() && hold->handle.promise().exception) {
            std::rethrow_exception(std::exchange(hold->handle.promise().exception, nullptr));
        }
    });
}

void Runtime::StopRoutines(const Component& owner, const detail::RoutineState* only)
{
    for (RoutineEntry& entry : _routines) {
        if (entry.owner == &owner && (only == nullptr || entry.state.get() == only)) {
            entry.state->stopped = true;
        }
    }
}

void Runtime::ResumeRoutines()
{
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count && i < _routines.size(); ++i) {
        RoutineEntry entry = _routines[i];
        if (entry.state->Done()) continue;
        if (entry.ownerLife->object == nullptr || !entry.owner->Owner().IsActiveInHierarchy()) {
            entry.state->stopped = true;
            continue;
        }
        auto& promise = entry.state->handle.promise();
        if (promise.suspendedFrame >= _time.frameCount) continue;
        if (promise.wait.ready && !promise.wait.ready()) continue;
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

// ---- frame loop -------------------------------------------------------------------------

void Runtime::RunFrame(float unscaledDeltaTime)
{
    MakeCurrent();
    const float unscaled = std::clamp(unscaledDeltaTime, 0.0f, _time.maximumDeltaTime);
    _time.frameCount += 1;
    _time.unscaledDeltaTime = unscaled;
    _time.deltaTime = unscaled * _time.timeScale;
    _time.time += _time.deltaTime;
    _time.unscaledTime += unscaled;
    _time.realTime = _realTimeSource ? _realTimeSource() : _time.unscaledTime;

    _input->BeginFrame(_time.frameCount);
    for (auto& [order, system] : _systems) system->BeginFrame();

    RunPendingStarts();
    RunPhysicsSteps();
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i].second->InterfaceEvents();
    ForEachRunning("OnFrame", &Component::OnFrame);
    ResumeRoutines();
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i].second->Animate(_time.deltaTime);
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i].second->UpdateTweens();
    ForEachRunning("OnLateFrame", &Component::OnLateFrame);
    EndOfFrame();
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i].second->Render();
}

void Runtime::RunPendingStarts()
{
    std::vector<std::shared_ptr<ObjectLife>> pending;
    pending.swap(_pendingStarts);
    for (const auto& life : pending) {
        auto* c = static_cast<Component*>(life->object);
        if (c == nullptr || c->_started || c->_destroyPending) continue;
        if (!c->IsActiveAndEnabled()) {
            continue;  // re-queued by the next OnEnable
        }
        c->_started = true;
        Guard(c, "OnStart", [c] { c->OnStart(); });
    }
}

void Runtime::RunPhysicsSteps()
{
    _time.physicsAccumulator += _time.deltaTime;
    const double step = _time.physicsStep;
    while (_time.physicsAccumulator + 1e-9 >= step) {
        _time.physicsAccumulator -= step;
        _time.inPhysicsStep = true;
        ForEachRunning("OnPhysicsStep", &Component::OnPhysicsStep);
        for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i].second->PhysicsStep(_time.physicsStep);
        _time.inPhysicsStep = false;
    }
    _time.physicsInterpolation = static_cast<float>(std::clamp(_time.physicsAccumulator / step, 0.0, 1.0));
}

void Runtime::ForEachRunning(const char* hook, void (Component::*method)())
{
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c == nullptr || !c->_started || c->_destroyPending || !c->_enabledState) continue;
        Guard(c, hook, [c, method] { (c->*method)(); });
    }
}

void Runtime::EndOfFrame()
{
    // Destructions that are due, including ones queued by OnDestroy handlers.
    for (int round = 0; round < 16 && !_pendingDestroys.empty(); ++round) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (PendingDestroy& p : _pendingDestroys) {
            (p.dueTime <= _time.time + 1e-6 ? due : later).push_back(std::move(p));
        }
        _pendingDestroys = std::move(later);
        if (due.empty()) break;
        for (const PendingDestroy& p : due) {
            if (p.life->object == nullptr) continue;
            if (p.isComponent) {
                DestroyComponentNow(*static_cast<Component*>(p.life->object));
            } else {
                DestroyNow(*static_cast<SceneObject*>(p.life->object));
            }
        }
    }
    if (_requestedScene) {
        SwitchScene();
    }
    CompactComponents();
}

// ---- scenes -------------------------------------------------------------------------------

const std::vector<std::string>& Runtime::BuildScenes()
{
    if (!_buildScenesLoaded) {
        const Json build = _assets->ReadJson("build.json");
        if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array()) {
            throw ContentError("build.json: expected {\"scenes\": [\"scenes/<name>.json\", ...]}");
        }
        for (const Json& scene : build["scenes"]) {
            if (!scene.is_string()) throw ContentError("build.json: every scene entry must be a path");
            _buildScenes.push_back(scene.get<std::string>());
        }
        _buildScenesLoaded = true;
    }
    return _buildScenes;
}

void Runtime::LoadScene(int buildIndex)
{
    const auto& scenes = BuildScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        Log::Error("LoadScene: no scene with build index {} (build.json lists {})", buildIndex, scenes.size());
        return;
    }
    _requestedScene = scenes[static_cast<std::size_t>(buildIndex)];
    _requestedBuildIndex = buildIndex;
}

void Runtime::LoadScene(const std::string& scenePath)
{
    _requestedScene = scenePath;
    _requestedBuildIndex = -1;
    const auto& scenes = BuildScenes();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i] == scenePath) _requestedBuildIndex = static_cast<int>(i);
    }
}

void Runtime::SwitchScene()
{
    const std::string path = *_requestedScene;
    const int index = _requestedBuildIndex;
    _requestedScene.reset();
    for (auto& [order, system] : _systems) system->OnSceneUnloading();
    for (SceneObject* root : std::vector<SceneObject*>(_roots)) {
        if (!root->_keepAcrossScenes && root->IsAlive()) {
            DestroyNow(*root);
        }
    }
    _pendingDestroys.erase(std::remove_if(_pendingDestroys.begin(), _pendingDestroys.end(),
                                          [](const PendingDestroy& p) { return p.life->object == nullptr; }),
                           _pendingDestroys.end());
    _sceneBuildIndex = index;
    AddSceneNow(path);
}

void Runtime::AddSceneNow(const std::string& scenePath)
{
    const Json scene = _assets->ReadJson(scenePath);
    TemplateBuilder builder(*this, *_assets);
    const std::vector<SceneObject*> roots = builder.BuildScene(scene, scenePath);
    _sceneName = std::filesystem::path(scenePath).stem().string();
    for (SceneObject* root : roots) {
        ActivateHierarchy(*root);
    }
}

void Runtime::CheckSceneFile(const std::string& scenePath)
{
    const Json scene = _assets->ReadJson(scenePath);
    TemplateBuilder builder(*this, *_assets);
    for (SceneObject* root : builder.BuildScene(scene, scenePath)) {
        DiscardUnbuilt(*root);
    }
}

void Runtime::CheckTemplateFile(const std::string& templatePath)
{
    TemplateBuilder builder(*this, *_assets);
    DiscardUnbuilt(builder.BuildTemplate(_assets->Load<ObjectTemplate>(templatePath), nullptr));
}

// ---- application ----------------------------------------------------------------------------

void Runtime::BroadcastApplication(const std::function<void(Component&)>& call, const char* what)
{
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        if (c == nullptr || c->_destroyPending || !c->_created || !c->Owner().IsActiveInHierarchy()) continue;
        Guard(c, what, [&] { call(*c); });
    }
}

void Runtime::NotifyApplicationPause(bool paused)
{
    BroadcastApplication([paused](Component& c) { c.OnAppPause(paused); }, "OnAppPause");
}

void Runtime::NotifyApplicationFocus(bool focused)
{
    BroadcastApplication([focused](Component& c) { c.OnAppFocus(focused); }, "OnAppFocus");
}

void Runtime::NotifyApplicationQuit()
{
    BroadcastApplication([](Component& c) { c.OnAppQuit(); }, "OnAppQuit");
    _quitRequested = true;
}

// ---- shortcuts --------------------------------------------------------------------------------

SceneObject& Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent)
{
    return Runtime::Current().Instantiate(objectTemplate, parent);
}
SceneObject& Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Quaternion rotation, SceneObject* parent)
{
    return Runtime::Current().Instantiate(objectTemplate, position, rotation, parent);
}
void Destroy(SceneObject& object, float delaySeconds) { Runtime::Current().Destroy(object, delaySeconds); }
void Destroy(Component& component, float delaySeconds) { Runtime::Current().Destroy(component, delaySeconds); }
void KeepAcrossScenes(SceneObject& object) { Runtime::Current().KeepAcrossScenes(object); }
void LoadScene(int buildIndex) { Runtime::Current().LoadScene(buildIndex); }

namespace detail {
void StartRoutineOn(Component& owner, const std::shared_ptr<RoutineState>& state)
{
    owner.GetRuntime().StartRoutine(owner, state);
}
int CurrentFrame()
{
    Runtime* r = Runtime::CurrentOrNull();
    return r != nullptr ? r->Clock().frameCount : 0;
}
double ScaledTimeNow()
{
    Runtime* r = Runtime::CurrentOrNull();
    return r != nullptr ? r->Clock().time : 0.0;
}
double RealTimeNow()
{
    Runtime* r = Runtime::CurrentOrNull();
    return r != nullptr ? r->Clock().realTime : 0.0;
}
}  // namespace detail

}  // namespace engine
