/*
 * Caps the unscaled frame time: with a maxValue of 0.1, a 0.5 s hitch yields 0.1.
 */
#include "toolkit/TimeUtils.h"

#include "engine/scene/Time.h"

namespace TeskWorks {

float TimeUtils::ClampedUnscaledDeltaTime(float maxValue)
{
    float deltaTime = engine::Time::UnscaledDeltaTime();
    return deltaTime < maxValue ? deltaTime : maxValue;
}

}  // namespace TeskWorks
