#pragma once
// MethodCalls: named methods bound in a template, as a button's click calls them.
//
//   "_onClick": {"target": {"ref": "hud"}, "method": "OnReplayBtnClick"}
//   "_onClick": [{"target": {"ref": "hud"}, "method": "A"}, {"target": {"ref": "x"}, "method": "B"}]
//
// The target is a component (or a scene object: its first component that has the
// method). Methods are found when the template loads (Component::FindMethod); a missing
// one is a load error that names it. A target destroyed later is skipped.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct MethodBinding {
    Ref<Component> target;
    std::string method;
    std::function<void()> call;
};

struct MethodCalls {
    std::vector<MethodBinding> bindings;

    // True when nothing is bound.
    bool Empty() const { return bindings.empty(); }
    // Calls every binding whose target still exists, in order; an exception in one is
    // logged (naming the target and method) and the others still run.
    void Invoke() const;
};

template <>
struct FieldCodec<MethodCalls> {
    // Reads one binding or a list; a missing method throws FieldError naming it.
    static void Read(const Json& j, MethodCalls& v, ReadContext& context);
    static Json Write(const MethodCalls& v);
};

}  // namespace engine
