#pragma once
// Tween: a handle to any tween, sequence or delayed call (what game code stores in a
// field). Any typed handle (TweenOf<T>, Sequence) converts to it.

#include "engine/tween/TweenSettings.h"

namespace engine {

class Tween : public TweenSettings<Tween> {
public:
    Tween() = default;
    Tween(const TweenHandle& handle) : TweenSettings<Tween>(std::weak_ptr<TweenCore>(handle.Core())) {}
    explicit Tween(std::weak_ptr<TweenCore> core) : TweenSettings<Tween>(std::move(core)) {}
};

}  // namespace engine
