#pragma once
// Runtime: owns the scene objects, their components, the clock, input, the random
// source, assets, the engine systems and the per-game settings of its host (data
// directory, headless flag, preference store), and runs the frame loop. It is the
// explicit context of everything in it: components and objects reach theirs through
// GetRuntime(). One runtime is "current" at a time on a thread, for the static facades
// (Time, Input, Random, Preferences, Application, ...) and the free functions below:
// every public entry point makes its runtime current for the call (RuntimeScope.h), and
// between calls the most recently made (or MakeCurrent) runtime that still exists is.
// Runtimes may be destroyed in any order. Tests make a fresh runtime each.
//
// Process-wide and shared by every runtime, all filled once at start and read-only after
// it: the type registry (TypeRegistry), the asset loaders (Assets), the log's sinks. The
// name tables of animator and material hashes only ever grow and take a lock. The render
// host is the program's one window or surface (RenderHost).
//
// The frame, in order (RunFrame):
//   0. real time advances; input is polled and the application notifications it holds
//      are dispatched. While the application is then in the background (paused or
//      without focus), that is all: no frame of the game runs.
//   1. the game's clock advances; input snapshot; the interface lays out (LayOut)
//   2. pending OnStart calls
//   3. physics steps from accumulated scaled time, each: OnPhysicsStep, then every
//      physics system's step (contacts and triggers delivered after it)
//   4. interpolated bodies take their drawn place (InterpolateBodies)
//   5. pointer events: presses on colliders, then touches on widgets (RoutePointer)
//   6. OnFrame          7. coroutines        8. animators (Animate)
//   9. tweens (UpdateTweens), then particles (UpdateParticles)
//  10. OnLateFrame
//  11. end of frame: due destructions, then a requested scene change
//  12. render (Render)
// Among components the order is creation order.

#include "engine/core/Json.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Vector3.h"
#include "engine/scene/ChangeCounters.h"
#include "engine/scene/Component.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/RuntimeScope.h"
#include "engine/scene/RuntimeSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Assets;
class InputSystem;
class ObjectTemplate;
class PreferenceStore;
struct SystemSettings;

struct RuntimeSettings {
    // The content directory: every content path is relative to it.
    std::filesystem::path contentRoot = "content";
    // The random seed of the run.
    std::uint64_t seed = 0;
    // Layer names by layer number, so content may write "layer": "Enemy" (none: numbers only).
    std::vector<std::string> layerNames{};
    // What the engine systems are made from (engine/runtime/SystemSettings.h); none: from
    // the content (SystemSettings::FromContent).
    std::shared_ptr<const SystemSettings> systems{};
    // Where this game's preferences and SDK records live (Application::DataDirectory);
    // empty: records are not written.
    std::filesystem::path dataDirectory{};
    // A run with no window (Application::IsHeadless).
    bool headless = true;
    // The preference store the Preferences calls reach while this runtime is current; the
    // host keeps it alive longer than the runtime. None: the one installed with
    // Preferences::Use, else an unsaved one in memory.
    PreferenceStore* preferences = nullptr;
};

class Runtime {
public:
    explicit Runtime(RuntimeSettings settings = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime of this thread. Current() throws std::logic_error when there is none.
    static Runtime& Current();
    static Runtime* CurrentOrNull() { return currentRuntime; }
    bool IsCurrentRuntime() const { return currentRuntime == this; }
    // Makes this runtime the current one between calls (until another is made or made
    // current, or it is destroyed; open RuntimeScopes stay above it).
    void MakeCurrent();

    const RuntimeSettings& Settings() const { return _settings; }
    // The host's settings for this game, as Application reports them.
    const std::filesystem::path& DataDirectory() const { return _settings.dataDirectory; }
    void SetDataDirectory(std::filesystem::path directory) { _settings.dataDirectory = std::move(directory); }
    bool IsHeadless() const { return _settings.headless; }
    // How often this runtime's objects changed (see ChangeCounters.h).
    const ChangeCounters& Changes() const { return _changes; }

    // ---- objects --------------------------------------------------------------
    // A new, empty, active root object (or child of `parent`), live at once.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // An instance of a template under `parent` at the template's own local placement.
    SceneObject& Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr);
    // An instance at a world position and rotation (under `parent` if given).
    SceneObject& Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Quaternion rotation,
                             SceneObject* parent = nullptr);
    // Marks an object (with its children) or a component for destruction at the end of
    // this frame, or `delaySeconds` of scaled time later.
    void Destroy(SceneObject& object, float delaySeconds = 0);
    void Destroy(Component& component, float delaySeconds = 0);
    // OnDestroy handlers may destroy more: the end of a frame runs at most this many rounds
    // of such chains (with a warning line when it stops short); the rest waits a frame.
    static constexpr int kDestroyRounds = 16;
    // The object's root survives scene changes.
    void KeepAcrossScenes(SceneObject& object);

    // Root objects in creation order.
    const std::vector<SceneObject*>& Roots() const { return _roots; }
    // Every live component in creation order (entries may be null after destruction).
    const std::vector<Component*>& AllComponents() const { return _components; }

    // The first component of type T on an active object, in creation order.
    template <class T>
    T* FindFirst() const
    {
        for (const TypeEntry& entry : TypeList<T>().entries) {
            if (IsCurrent(entry) && IsFindable(entry.component, false)) return static_cast<T*>(entry.asType);
        }
        return nullptr;
    }
    // Every component of type T, in creation order; inactive objects only if asked.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const
    {
        std::vector<T*> result;
        for (const TypeEntry& entry : TypeList<T>().entries) {
            if (IsCurrent(entry) && IsFindable(entry.component, includeInactive)) {
                result.push_back(static_cast<T*>(entry.asType));
            }
        }
        return result;
    }
    // The first of the components FindAll would list (in its order) for which `match`
    // returns true, without making the list; nullptr when none does. A `match` that always
    // returns false sees them all. Components added meanwhile are not seen.
    template <class T, class Match>
    T* FindFirstWhere(Match&& match, bool includeInactive = false) const
    {
        const ComponentTypeList& list = TypeList<T>();
        const std::size_t count = list.entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            const TypeEntry& entry = list.entries[i];
            if (!IsCurrent(entry) || !IsFindable(entry.component, includeInactive)) continue;
            T* found = static_cast<T*>(entry.asType);
            if (match(found)) return found;
        }
        return nullptr;
    }
    // A live component not marked for destruction, on an active object unless asked.
    static bool IsFindable(const Component* c, bool includeInactive)
    {
        return c != nullptr && !c->_destroyPending && (includeInactive || c->Owner().IsActiveInHierarchy());
    }
    // The first object with this name (active or not), or nullptr.
    SceneObject* FindObject(std::string_view name) const;

    // ---- frame loop -------------------------------------------------------------
    // One turn of the host's loop that lasted `unscaledDeltaTime` seconds: real time goes
    // on by it, input is polled, and, unless the application is in the background, one
    // frame of the game runs with it.
    void RunFrame(float unscaledDeltaTime);
    TimeState& Clock() { return _time; }
    const TimeState& Clock() const { return _time; }
    // Where real time comes from: the seconds since the start of the run (the host's
    // clock). Without one, real time is the sum of the RunFrame lengths.
    void SetRealTimeSource(std::function<double()> secondsSinceStart)
    {
        _realTimeSource = std::move(secondsSinceStart);
    }

    InputSystem& Input() { return *_input; }
    RandomSource& RandomNumbers() { return _random; }
    Assets& GetAssets() { return *_assets; }

    // The engine system of type S (physics worlds, interface, animation, tweens, particles,
    // rendering), made with the runtime. GetSystem throws std::logic_error for a type that
    // is no system of this runtime; FindSystem returns nullptr.
    template <class S>
    S& GetSystem() const
    {
        if (S* system = FindSystem<S>()) return *system;
        throw std::logic_error(std::string("no engine system of type ") + typeid(S).name());
    }
    template <class S>
    S* FindSystem() const
    {
        const auto it = _systemsByType.find(std::type_index(typeid(S)));
        return it == _systemsByType.end() ? nullptr : static_cast<S*>(it->second);
    }

    // ---- scenes -----------------------------------------------------------------
    // Loads content/build.json's scene list (done on first use).
    const std::vector<std::string>& BuildScenes();
    // Replaces the scene at the end of this frame (objects kept across scenes stay).
    void LoadScene(int buildIndex);
    void LoadScene(const std::string& scenePath);
    // Opens the first scene of a run at once, outside any frame. Throws ContentError.
    void LoadSceneNow(int buildIndex);
    void LoadSceneNow(const std::string& scenePath);
    // Loads a scene file now, adding its objects to the current scene. Throws ContentError.
    void AddSceneNow(const std::string& scenePath);
    // Builds a scene or template file and discards it again without any lifecycle call:
    // checks the content. Throws ContentError.
    // `inspect`, when given, sees each built root (with its hierarchy) before it is discarded.
    void CheckSceneFile(const std::string& scenePath, const std::function<void(SceneObject&)>& inspect = {});
    void CheckTemplateFile(const std::string& templatePath, const std::function<void(SceneObject&)>& inspect = {});
    int SceneBuildIndex() const { return _sceneBuildIndex; }
    const std::string& SceneName() const { return _sceneName; }

    // ---- application --------------------------------------------------------------
    // Application notifications for every component of active objects. They take effect
    // when they are made, between frames or inside one: a pause or a focus loss puts the
    // application in the background before the components hear of it, so from the next
    // RunFrame on no frame of the game runs (and a frame that is running is the last),
    // until it is resumed and has the focus again. Each notification first brings real
    // time up to the real-time source (see SetRealTimeSource), so a host that calls one
    // between frames has it heard at the moment it happened.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationFocus(bool focused);
    void NotifyApplicationQuit();
    // Paused (minimised, sent to the background) or without the focus: no frame of the
    // game runs. This is the application's state, not the game's: a game that halts its
    // own play while its interface goes on (time scale 0) is not in the background.
    bool IsInBackground() const { return _applicationPaused || _applicationUnfocused; }
    // Set by Application::Quit or a quit notification; the host loop ends the run.
    bool IsQuitRequested() const { return _quitRequested; }
    // True once the quit notification went out (a requested quit alone does not send it).
    bool IsQuitNotified() const { return _quitNotified; }
    void RequestQuit() { _quitRequested = true; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    // Class-wide state of a type (singleton caches, switches), fresh for each runtime.
    template <class T>
    T& ClassState()
    {
        const std::size_t id = TypeSerial<T>();
        if (id < _classStateBySerial.size() && _classStateBySerial[id] != nullptr) {
            return *static_cast<T*>(_classStateBySerial[id]);
        }
        std::any& slot = _classState[std::type_index(typeid(T))];
        if (!slot.has_value()) slot = std::make_shared<T>();
        T* state = std::any_cast<std::shared_ptr<T>&>(slot).get();
        if (_classStateBySerial.size() <= id) _classStateBySerial.resize(id + 1, nullptr);
        _classStateBySerial[id] = state;
        return *state;
    }
    // The current runtime's class state of T; with no runtime, one process-wide T (for
    // services that tools and tests use without a runtime).
    template <class T>
    static T& CurrentClassState()
    {
        static T outsideAnyRuntime;
        Runtime* runtime = CurrentOrNull();
        return runtime != nullptr ? runtime->ClassState<T>() : outsideAnyRuntime;
    }

    // Runs `call` and turns an exception into an error line naming the component and
    // hook; returns false if it threw. A ContentError passes through: broken content
    // ends the run instead of leaving a half-built level.
    // The call runs with this runtime current.
    template <class Call>
    bool Guard(const Component* component, const char* what, Call&& call)
    {
        if (!IsCurrentRuntime()) {
            RuntimeScope scope(*this);
            return Guard(component, what, std::forward<Call>(call));
        }
        try {
            call();
            return true;
        } catch (const ContentError&) {
            // Broken content is not a game error: the host reports it and ends the run.
            throw;
        } catch (const std::exception& e) {
            ReportGuardedError(component, what, e.what());
        } catch (...) {
            ReportGuardedError(component, what, nullptr);
        }
        return false;
    }

    // A small number of its own for each type asked about, the same in every runtime: the
    // index of the type's entries in the look-up tables below the maps by type.
    template <class T>
    static std::size_t TypeSerial()
    {
        static const std::size_t serial = NextTypeSerial();
        return serial;
    }
    static std::size_t NextTypeSerial();

    // Counts of errors caught by Guard in this runtime.
    int GuardedErrorCount() const { return _guardedErrors; }

private:
    friend class Component;
    friend class RuntimeScope;
    friend class SceneObject;
    friend class TemplateBuilder;
    friend void detail::StartRoutineOn(Component& owner, const std::shared_ptr<detail::RoutineState>& state);

    struct RoutineEntry {
        Component* owner;
        std::shared_ptr<ObjectLife> ownerLife;
        std::shared_ptr<detail::RoutineState> state;
    };
    struct PendingDestroy {
        std::shared_ptr<ObjectLife> life;
        double dueTime;
        bool isComponent;
    };

    // Ends every object and system without lifecycle calls (the destructor).
    void TearDown();
    // Makes every engine system, in the order their stages run, from the settings (or the
    // content's): the engine's composition root, engine/runtime/RuntimeSystems.cpp, above
    // every system.
    void CreateSystems();
    // The settings of the content directory; the defaults, with an error line, when its
    // physics.json is faulty.
    SystemSettings SystemSettingsOfContent();
    template <class S>
    void AddSystem(std::unique_ptr<S> system)
    {
        _systemsByType[std::type_index(typeid(S))] = system.get();
        _systems.push_back(std::move(system));
    }
    SceneObject& NewObject(std::string name, SceneObject* parent);
    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    // Runs OnCreate/OnEnable for the components of an object that is (now) active.
    void ActivateComponents(SceneObject& object);
    // Runs OnCreate (once) and, when it is enabled and active, OnEnable.
    void ActivateComponent(Component& component);
    void ActivateHierarchy(SceneObject& root);
    void DeactivateHierarchy(SceneObject& root);
    void CreateComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void StartRoutine(Component& owner, const std::shared_ptr<detail::RoutineState>& state);
    void StopRoutines(const Component& owner, const detail::RoutineState* only = nullptr);

    void RunPendingStarts();
    void RunPhysicsSteps();
    // Calls a frame hook on the started, enabled components of its list, in creation order.
    void ForEachRunning(Component::FrameHook hook, const char* name, void (Component::*method)());
    // A frame hook `component` reached Component's default for: its class leaves it there.
    void NoteDefaultHook(const Component& component, unsigned char hookBit);
    void CompactHookLists();
    // The error line of Guard (`message` null: an unknown error).
    void ReportGuardedError(const Component* component, const char* what, const char* message);
    void ResumeRoutines();
    void EndOfFrame();
    void DestroyNow(SceneObject& object);
    // Destroys several roots at once (a scene being replaced).
    void DestroyRootsNow(const std::vector<SceneObject*>& roots);
    // Destroys the components of an object's hierarchy and detaches it; frees nothing.
    void EndHierarchy(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void ReleaseObject(SceneObject& object);
    void CompactComponents();
    // Frees objects a failed template build left behind, without lifecycle calls.
    void DiscardUnbuilt(const std::vector<SceneObject*>& roots, const std::function<void(SceneObject&)>& inspect = {});
    void SwitchScene();
    void BroadcastApplication(const std::function<void(Component&)>& call, const char* what);
    // Real time from the real-time source now, outside the turn of a frame.
    void CatchUpRealTime();

    // The components of one type (a class or an interface) in creation order, kept as
    // components are added; made on the first look-up of the type.
    struct TypeEntry {
        Component* component;
        void* asType;  // the component as the type
        std::size_t slot;  // its index in _components when added
    };
    struct ComponentTypeList {
        void* (*cast)(Component*);
        std::vector<TypeEntry> entries;
    };
    template <class T>
    static void* CastTo(Component* c)
    {
        return dynamic_cast<T*>(c);
    }
    template <class T>
    const ComponentTypeList& TypeList() const
    {
        const std::size_t id = TypeSerial<T>();
        if (id < _typeListBySerial.size() && _typeListBySerial[id] != nullptr) return *_typeListBySerial[id];
        const auto it = _typeLists.find(std::type_index(typeid(T)));
        const ComponentTypeList& list =
            it != _typeLists.end() ? it->second : MakeTypeList(std::type_index(typeid(T)), &CastTo<T>);
        if (_typeListBySerial.size() <= id) _typeListBySerial.resize(id + 1, nullptr);
        _typeListBySerial[id] = &list;
        return list;
    }
    const ComponentTypeList& MakeTypeList(std::type_index type, void* (*cast)(Component*)) const;
    // What is learnt about a component class once, for all its components: where its
    // objects sit as each type of _typeListOrder (a fixed offset from the Component, or
    // kNotOfType), and the frame hooks it is known to leave to Component's defaults (one of
    // its components reached a default).
    struct ClassFacts {
        std::vector<std::ptrdiff_t> typeOffsets;
        unsigned char defaultHooks = 0;
    };
    // Adds a new component to the type lists it belongs to.
    void AddToTypeLists(Component& component, std::vector<std::ptrdiff_t>& offsets);
    // The entry's component is still the one in its slot (not destroyed since).
    bool IsCurrent(const TypeEntry& entry) const
    {
        return entry.slot < _components.size() && _components[entry.slot] == entry.component;
    }
    void CompactTypeLists();

    // The thread's current runtime (the top of RuntimeScope's stack), kept apart for the
    // quick test in Guard and the facades.
    static inline constinit thread_local Runtime* currentRuntime = nullptr;
    // Makes `runtime` (may be null) the one the facades reach.
    static void ApplyCurrent(Runtime* runtime);

    RuntimeSettings _settings;
    ChangeCounters _changes;
    TimeState _time;
    std::function<double()> _realTimeSource;
    std::unique_ptr<InputSystem> _input;
    RandomSource _random;
    std::unique_ptr<Assets> _assets;

    std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> _objects;
    std::vector<SceneObject*> _roots;
    std::vector<Component*> _components;
    std::size_t _deadComponents = 0;
    mutable std::unordered_map<std::type_index, ComponentTypeList> _typeLists;
    // The type lists in the order they were made; a class is tested against a list once
    // (ClassFacts::typeOffsets), not every component of it.
    static constexpr std::ptrdiff_t kNotOfType = PTRDIFF_MIN;
    mutable std::vector<ComponentTypeList*> _typeListOrder;
    std::unordered_map<std::type_index, ClassFacts> _classFacts;
    // Per frame hook (physics step, frame, late frame): the components that may implement
    // it, in creation order (entries may be null), and how many entries are null.
    std::vector<Component*> _hookLists[Component::kHookCount];
    std::size_t _deadHookEntries[Component::kHookCount] = {};
    static constexpr std::size_t kNotInHookList = SIZE_MAX;  // a component's slot in a list it is not in
    // A class found to leave a hook to the default (ClassFacts::defaultHooks): its new
    // components join no list for it, and the components already listed (never called yet:
    // not started) leave the lists at the end of the frame.
    bool _hookListsToSweep = false;
    std::vector<std::shared_ptr<ObjectLife>> _pendingStarts;
    std::vector<RoutineEntry> _routines;
    std::vector<PendingDestroy> _pendingDestroys;

    std::vector<std::unique_ptr<RuntimeSystem>> _systems;  // in stage order
    std::unordered_map<std::type_index, RuntimeSystem*> _systemsByType;

    std::vector<std::string> _buildScenes;
    bool _buildScenesLoaded = false;
    std::optional<std::string> _requestedScene;
    int _requestedBuildIndex = -1;
    int _sceneBuildIndex = -1;
    std::string _sceneName;

    std::unordered_map<std::type_index, std::any> _classState;
    // _classState and _typeLists by type serial (null: not looked up yet); the maps own them.
    std::vector<void*> _classStateBySerial;
    mutable std::vector<const ComponentTypeList*> _typeListBySerial;
    bool _quitRequested = false;
    bool _quitNotified = false;
    bool _applicationPaused = false;
    bool _applicationUnfocused = false;
    int _targetFrameRate = 60;
    int _guardedErrors = 0;
};

// Shortcuts on the current runtime, as game code uses them.
SceneObject& Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr);
SceneObject& Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);
void Destroy(SceneObject& object, float delaySeconds = 0);
void Destroy(Component& component, float delaySeconds = 0);
void KeepAcrossScenes(SceneObject& object);
void LoadScene(int buildIndex);
template <class T>
T* FindFirst()
{
    return Runtime::Current().FindFirst<T>();
}
template <class T>
std::vector<T*> FindAll(bool includeInactive = false)
{
    return Runtime::Current().FindAll<T>(includeInactive);
}

}  // namespace engine
