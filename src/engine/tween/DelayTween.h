#pragma once
// DelayTween: a tween that moves no value — the timeline of a delayed call.

#include "engine/tween/TweenCore.h"

namespace engine {

class DelayTween final : public TweenCore {
public:
    explicit DelayTween(float seconds)
    {
        duration = seconds;
        ease = Ease::Linear;
    }

protected:
    void Apply(double, int) override {}
};

}  // namespace engine
