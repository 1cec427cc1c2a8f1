#pragma once
// AbstractProgressBar: the base of the framework's reusable progress bars (linear and
// radial). Values run from 0 to 1.

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace TeskWorks {

class AbstractProgressBar : public engine::Component {
public:
    // Animates to `value`.
    virtual void SetValue(float value) = 0;
    // Jumps to `value`.
    virtual void SetValueImmediately(float value) = 0;
    virtual float GetValue() const = 0;
    // Shows the bar; returns the running tween.
    virtual engine::Tween Show() = 0;
    // Hides the bar, at once or animated; returns the running tween (none when at once).
    virtual engine::Tween Hide(bool withoutAnimation) = 0;
    // SetValueImmediately(0).
    virtual void Reset() = 0;
};

}  // namespace TeskWorks
