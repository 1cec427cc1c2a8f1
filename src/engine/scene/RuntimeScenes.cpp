// Runtime: scene loading, application notifications and the shortcuts on the current
// runtime.

#include "engine/scene/Runtime.h"

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/TemplateBuilder.h"

#include <algorithm>
#include <filesystem>

namespace engine {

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
            const std::string path = scene.get<std::string>();
            // Scenes live in scenes/ (the loader's --scene names look there too).
            const std::string normal = std::filesystem::path(path).lexically_normal().generic_string();
            // The check uses the normalised path, so "scenes/../a.json" becomes "a.json" and is
            // refused, while "./scenes/a.json" passes. The prefix "scenes/" has 7 characters, so a
            // length of 7 or less means that no file name follows it.
            if (normal.rfind("scenes/", 0) != 0 || normal.size() <= 7) {
                throw ContentError(
                    fmt::format("build.json: scene {} \"{}\" is not a file under scenes/", _buildScenes.size(), path));
            }
            // The path is kept as written, not normalised, and LoadScene(path) compares against
            // this exact text to find the index.
            _buildScenes.push_back(path);
        }
        _buildScenesLoaded = true;
    }
    return _buildScenes;
}

// Only records the request; SwitchScene carries it out. A bad index is logged and leaves an
// earlier request in place.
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

// Also accepts scenes that build.json does not list, which get index -1. If a path is listed twice
// the last index wins: listed at 0 and 2, it gives 2.
void Runtime::LoadScene(const std::string& scenePath)
{
    _requestedScene = scenePath;
    _requestedBuildIndex = -1;
    const auto& scenes = BuildScenes();
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i] == scenePath) _requestedBuildIndex = static_cast<int>(i);
    }
}

void Runtime::LoadSceneNow(int buildIndex)
{
    RuntimeScope scope(*this);
    LoadScene(buildIndex);
    if (_requestedScene) SwitchScene();
}

void Runtime::LoadSceneNow(const std::string& scenePath)
{
    RuntimeScope scope(*this);
    LoadScene(scenePath);
    SwitchScene();
}

// Tears down the old scene, then builds the new one. The request is copied and cleared first, so a
// LoadScene call made by a hook during the switch stands as a new request instead of being wiped.
void Runtime::SwitchScene()
{
    const std::string path = *_requestedScene;
    const int index = _requestedBuildIndex;
    _requestedScene.reset();
    for (const auto& system : _systems) system->OnSceneUnloading();
    // Roots are gathered before any is destroyed, because destruction can run hooks that change
    // _roots. Only a root's own keep flag counts here; its children go or stay with it.
    std::vector<SceneObject*> leaving;
    for (SceneObject* root : _roots) {
        if (!root->_keepAcrossScenes && root->IsAlive()) leaving.push_back(root);
    }
    DestroyRootsNow(leaving);
    // Delayed destructions of objects that ended with the old scene are dropped; those of kept
    // objects still stand.
    _pendingDestroys.erase(std::remove_if(_pendingDestroys.begin(), _pendingDestroys.end(),
                                          [](const PendingDestroy& p) { return p.life->object == nullptr; }),
                           _pendingDestroys.end());
    // Set before the new scene is added, so hooks that run during its activation already read the
    // new index.
    _sceneBuildIndex = index;
    AddSceneNow(path);
}

void Runtime::AddSceneNow(const std::string& scenePath)
{
    RuntimeScope scope(*this);
    const Json scene = _assets->ReadJson(scenePath);
    TemplateBuilder builder(*this, *_assets);
    const std::vector<SceneObject*> roots = builder.BuildScene(scene, scenePath);
    _sceneName = std::filesystem::path(scenePath).stem().string();
    // Activation starts only after the whole scene is built, so hooks of the first root can
    // already reach objects of the later ones.
    for (SceneObject* root : roots) {
        ActivateHierarchy(*root);
    }
}

// Builds the scene as a load would, OnBuilt hooks included, but does not activate it: the roots go
// to DiscardUnbuilt together with inspect. The scene name and index stay as they are.
void Runtime::CheckSceneFile(const std::string& scenePath, const std::function<void(SceneObject&)>& inspect)
{
    RuntimeScope scope(*this);
    const Json scene = _assets->ReadJson(scenePath);
    TemplateBuilder builder(*this, *_assets);
    DiscardUnbuilt(builder.BuildScene(scene, scenePath), inspect);
}

void Runtime::CheckTemplateFile(const std::string& templatePath, const std::function<void(SceneObject&)>& inspect)
{
    RuntimeScope scope(*this);
    TemplateBuilder builder(*this, *_assets);
    DiscardUnbuilt({&builder.BuildTemplate(_assets->Load<ObjectTemplate>(templatePath), nullptr)}, inspect);
}

// ---- application ----------------------------------------------------------------------------

void Runtime::BroadcastApplication(const std::function<void(Component&)>& call, const char* what)
{
    RuntimeScope scope(*this);
    // The count is fixed up front, so components that a hook adds during the broadcast do not get
    // this call. Access by index also stays valid if the vector reallocates.
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _components[i];
        // The state is read just before each call, since an earlier hook in the same broadcast may
        // have destroyed or deactivated this component.
        if (c == nullptr || c->_destroyPending || !c->_created || !c->Owner().IsActiveInHierarchy()) continue;
        Guard(c, what, [&] { call(*c); });
    }
}

void Runtime::CatchUpRealTime()
{
    if (_realTimeSource) _time.realTime = _realTimeSource();
}

void Runtime::NotifyApplicationPause(bool paused)
{
    CatchUpRealTime();
    _applicationPaused = paused;
    BroadcastApplication([paused](Component& c) { c.OnAppPause(paused); }, "OnAppPause");
}

void Runtime::NotifyApplicationFocus(bool focused)
{
    CatchUpRealTime();
    _applicationUnfocused = !focused;
    BroadcastApplication([focused](Component& c) { c.OnAppFocus(focused); }, "OnAppFocus");
}

void Runtime::NotifyApplicationQuit()
{
    CatchUpRealTime();
    // Marked before the broadcast, so code reached from an OnAppQuit hook already finds the quit
    // notified; _quitRequested follows once the hooks have run.
    _quitNotified = true;
    BroadcastApplication([](Component& c) { c.OnAppQuit(); }, "OnAppQuit");
    _quitRequested = true;
}

// ---- shortcuts --------------------------------------------------------------------------------

SceneObject& Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent)
{
    return Runtime::Current().Instantiate(objectTemplate, parent);
}
SceneObject& Instantiate(const ObjectTemplate& objectTemplate, Vector3 position, Quaternion rotation,
                         SceneObject* parent)
{
    return Runtime::Current().Instantiate(objectTemplate, position, rotation, parent);
}
void Destroy(SceneObject& object, float delaySeconds)
{
    Runtime::Current().Destroy(object, delaySeconds);
}
void Destroy(Component& component, float delaySeconds)
{
    Runtime::Current().Destroy(component, delaySeconds);
}
void KeepAcrossScenes(SceneObject& object)
{
    Runtime::Current().KeepAcrossScenes(object);
}
void LoadScene(int buildIndex)
{
    Runtime::Current().LoadScene(buildIndex);
}

namespace detail {
void StartRoutineOn(Component& owner, const std::shared_ptr<RoutineState>& state)
{
    // Goes through the owner, not the current runtime, so the routine lands in the owner's runtime
    // even while another one is current.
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
double UnscaledTimeNow()
{
    Runtime* r = Runtime::CurrentOrNull();
    return r != nullptr ? r->Clock().unscaledTime : 0.0;
}
}  // namespace detail

}  // namespace engine
