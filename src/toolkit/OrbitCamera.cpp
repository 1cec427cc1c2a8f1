/*
 * Places the camera at a set distance behind a focus point that trails the target. Each late frame
 * first moves the focus point, then changes the orbit angles by input or, failing that, by
 * automatic alignment, and last derives the position from both. The automatic alignment compares
 * the focus point with its previous value, so the focus update has to come first. The time of the
 * last manual turn is shared as well and holds the alignment back for a while.
 */
#include "toolkit/OrbitCamera.h"

#include "engine/core/Math.h"
#include "engine/core/Quaternion.h"
#include "engine/input/Input.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

using engine::Math;
using engine::Quaternion;
using engine::Vector3;

namespace {
// Axis values within this of 0 are no manual turn.
constexpr float kInputThreshold = 0.001f;
// Below this squared movement per frame the focus counts as standing still.
constexpr float kMinSqrMovement = 1e-6f;
}  // namespace

void OrbitCamera::Reflect(engine::Fields& f)
{
    f("focus", focus)("distance", distance)("focusRadius", focusRadius)("focusCentering", focusCentering);
    f("orbitAngles", orbitAngles)("rotationSpeed", rotationSpeed);
    f("minVerticalAngle", minVerticalAngle)("maxVerticalAngle", maxVerticalAngle);
    f("alignDelay", alignDelay)("alignSmoothRange", alignSmoothRange);
}

void OrbitCamera::OnCreate()
{
    if (engine::SceneObject* target = focus.Get()) {
        focusPoint = target->GetTransform().Position();
    }
    GetTransform().SetLocalRotation(Quaternion::Euler(orbitAngles.x, orbitAngles.y, 0));
}

void OrbitCamera::OnLateFrame()
{
    UpdateFocusPoint();
    engine::Transform& transform = GetTransform();
    Quaternion rotation = transform.LocalRotation();
    // The short circuit gives manual input precedence: automatic alignment is tried only in frames
    // without it. If neither changes the angles, the current rotation is kept.
    if (ManualRotation() || AutomaticRotation()) {
        orbitAngles.x = Math::Clamp(orbitAngles.x, minVerticalAngle, maxVerticalAngle);
        // One correction is enough as long as a frame turns by less than a full circle: -5 becomes
        // 355.
        if (orbitAngles.y < 0) {
            orbitAngles.y += 360;
        } else if (orbitAngles.y >= 360) {
            orbitAngles.y -= 360;
        }
        rotation = Quaternion::Euler(orbitAngles.x, orbitAngles.y, 0);
    }
    const Vector3 position = focusPoint - (rotation * Vector3::Forward()) * distance;
    transform.SetPositionAndRotation(position, rotation);
}

void OrbitCamera::UpdateFocusPoint()
{
    // Saved before the early returns, so a missing target yields zero movement and no automatic
    // turn.
    previousFocusPoint = focusPoint;
    engine::SceneObject* target = focus.Get();
    if (target == nullptr) {
        return;
    }
    const Vector3 f = target->GetTransform().Position();
    if (!(focusRadius > 0)) {
        focusPoint = f;
        return;
    }
    const float d = Vector3::Distance(f, focusPoint);
    // The share of the gap between target and focus point that remains after this frame; 1 leaves
    // the focus point where it is.
    float t = 1;
    if (d > 0.01f && focusCentering > 0) {
        // Raising to the frame time makes the pull independent of the frame rate: with a centering
        // of 0.5 the gap halves each second, however many frames that takes.
        t = std::pow(1 - focusCentering, engine::Time::DeltaTime());
    }
    if (d > focusRadius) {
        // Keeps the focus point within the radius: a gap of 4 with radius 1 gives at most 0.25,
        // which leaves a gap of 1.
        t = std::min(t, focusRadius / d);
    }
    focusPoint = f + (focusPoint - f) * Math::Clamp01(t);
}

bool OrbitCamera::ManualRotation()
{
    const float v = engine::Input::GetAxis("Vertical");
    const float h = engine::Input::GetAxis("Horizontal");
    if (std::fabs(v) <= kInputThreshold && std::fabs(h) <= kInputThreshold) {
        return false;
    }
    // The vertical axis changes the pitch in x and the horizontal axis the heading in y. Unscaled
    // time keeps the turning speed the same when the game's time is slowed.
    orbitAngles += engine::Vector2(v, h) * (rotationSpeed * engine::Time::UnscaledDeltaTime());
    lastManualRotationTime = engine::Time::RealTime();
    return true;
}

bool OrbitCamera::AutomaticRotation()
{
    if (engine::Time::RealTime() - lastManualRotationTime < alignDelay) {
        return false;
    }
    const engine::Vector2 movement(focusPoint.x - previousFocusPoint.x, focusPoint.z - previousFocusPoint.z);
    const float sqrMovement = movement.SqrMagnitude();
    if (sqrMovement < kMinSqrMovement) {
        return false;
    }
    const float length = std::sqrt(sqrMovement);
    // The arc cosine covers only 0 to 180 degrees, so movement towards negative x is mirrored:
    // (-1, 0) gives 90 and then 270. The clamp keeps rounding from pushing the argument outside
    // the range acos accepts.
    float heading = std::acos(Math::Clamp(movement.y / length, -1.0f, 1.0f)) * Math::Rad2Deg;
    if (movement.x < 0) {
        heading = 360 - heading;
    }
    const float delta = std::fabs(Math::DeltaAngle(orbitAngles.y, heading));
    // Taking the smaller of frame time and squared movement makes the camera turn more gently when
    // the focus point barely moves.
    float step = rotationSpeed * std::min(engine::Time::UnscaledDeltaTime(), sqrMovement);
    // Slows the turn near alignment and also near the opposite direction. With a range of 45,
    // differences of 9 and 171 degrees both scale the step by 0.2. A range of 0 enters neither
    // branch, so nothing is divided by zero.
    if (delta < alignSmoothRange) {
        step *= delta / alignSmoothRange;
    } else if (180 - delta < alignSmoothRange) {
        step *= (180 - delta) / alignSmoothRange;
    }
    orbitAngles.y = Math::MoveTowardsAngle(orbitAngles.y, heading, step);
    return true;
}
