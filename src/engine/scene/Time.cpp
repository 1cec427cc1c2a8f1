/*
 * Answers each Time query from the TimeState of the current Runtime, looked up afresh on every
 * call. SetTimeScale is the one function here that writes to it.
 */
#include "engine/scene/Time.h"

#include "engine/scene/Runtime.h"

#include <algorithm>

namespace engine {
namespace {
// Without a current runtime, reads get the defaults: frame 0, time scale 1, physics step 0.02.
const TimeState& Clock()
{
    static const TimeState idle;
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime != nullptr ? runtime->Clock() : idle;
}
}  // namespace

int Time::FrameCount()
{
    return Clock().frameCount;
}
float Time::DeltaTime()
{
    const TimeState& c = Clock();
    return c.inPhysicsStep ? c.physicsStep : c.deltaTime;
}
float Time::UnscaledDeltaTime()
{
    // Inside a physics step the time scale plays no part, so this equals DeltaTime() there.
    const TimeState& c = Clock();
    return c.inPhysicsStep ? c.physicsStep : c.unscaledDeltaTime;
}
float Time::TimeSinceStart()
{
    return static_cast<float>(Clock().time);
}
float Time::UnscaledTime()
{
    return static_cast<float>(Clock().unscaledTime);
}
float Time::RealTime()
{
    return static_cast<float>(Clock().realTime);
}
float Time::TimeScale()
{
    return Clock().timeScale;
}
void Time::SetTimeScale(float scale)
{
    if (Runtime* runtime = Runtime::CurrentOrNull()) {
        // With 0.0f as the first argument, a NaN scale also ends up as 0.
        runtime->Clock().timeScale = std::max(0.0f, scale);
    }
}
float Time::PhysicsStep()
{
    return Clock().physicsStep;
}
bool Time::InPhysicsStep()
{
    return Clock().inPhysicsStep;
}
float Time::PhysicsInterpolation()
{
    return Clock().physicsInterpolation;
}

}  // namespace engine
