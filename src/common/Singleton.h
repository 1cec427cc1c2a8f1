#pragma once
// Singleton<T>: the base of every scene-wide manager. `T::Instance()` finds the one
// active component of type T in the scene on first use and caches it.
//
//     class GameManager : public Singleton<GameManager> { ... };
//     GameManager* game = GameManager::Instance();
//
// The cache and the quit flag are per class and per runtime, so every test starts
// clean. A cached instance that has since been destroyed counts as unset.

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeNames.h"

namespace common {

template <class T>
class Singleton : public engine::Component {
public:
    // The manager of type T in the scene, or nullptr when there is none.
    static T* Instance()
    {
        State& state = ClassState();
        if (T* cached = state.instance.Get()) {
            return cached;
        }
        engine::Runtime& runtime = engine::Runtime::Current();
        state.instance = engine::Ref<T>(runtime.FindFirst<T>());
        if (runtime.FindAll<T>(false).size() >= 2) {
            engine::Log::Warning("There is more than one manager of this type in this scene : {}",
                                 engine::TypeNames::Of<T>());
        }
        return state.instance.Get();
    }

    // Activates or deactivates the scene object that carries the instance.
    static void SetActive(bool active)
    {
        if (T* instance = Instance()) {
            instance->Owner().SetActive(active);
        }
    }

    // True once the application has quit.
    static bool IsQuitting() { return ClassState().isQuitting; }

    // The quit step: remembers that the application is quitting.
    void OnAppQuit() override { ClassState().isQuitting = true; }

protected:
    // The creation step: the first component to be created becomes the instance. A
    // second one is neither destroyed nor reported here.
    void OnCreate() override
    {
        State& state = ClassState();
        if (!state.instance) {
            state.instance = engine::Ref<T>(static_cast<T*>(this));
        }
    }

    void OnDestroy() override { OnDestroySpecific(); }
    // Called when the manager is destroyed; does nothing by default.
    virtual void OnDestroySpecific() {}

private:
    struct State {
        engine::Ref<T> instance;
        bool isQuitting = false;
    };
    static State& ClassState() { return engine::Runtime::Current().ClassState<State>(); }
};

}  // namespace common

using common::Singleton;
