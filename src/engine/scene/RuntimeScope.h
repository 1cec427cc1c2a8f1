#pragma once
// RuntimeScope: makes a runtime the current one for as long as the scope lives, then
// gives back the one that was current before. Every public entry point of a runtime
// (building objects, adding components, frames, scenes, notifications) opens one, so
// lifecycle hooks and the static facades (Time, Input, Random, Preferences, ...) always
// see the runtime whose object they run for, whichever runtime the caller had current.
//
// Scopes nest as a stack (per thread). Beneath the open scopes lies the runtime made
// current last by construction or MakeCurrent() that still exists; a runtime being
// destroyed leaves the stack wherever it stands in it, so runtimes may be destroyed in
// any order.
//
//     engine::RuntimeScope scope(runtime);   // runtime is current until the closing brace

namespace engine {

class Runtime;

class RuntimeScope {
public:
    explicit RuntimeScope(Runtime& runtime);
    ~RuntimeScope();
    RuntimeScope(const RuntimeScope&) = delete;
    RuntimeScope& operator=(const RuntimeScope&) = delete;

private:
    Runtime* _runtime;
};

}  // namespace engine
