/*
 * Turns pointer events into a pressed or idle effector on a world plane. Tap, move and release
 * each build a fresh ray from the current pointer position and ignore the position in the event.
 * Tap and move first test the ray against the unreachable areas, then start, continue or cancel a
 * press. _pressed and _hasTapped change together, and the last two positions feed the smoothed
 * displacement that others read through Diff().
 */
#include "interaction/TouchEffector.h"

#include "common/Layers.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "common/AbstractInputController.h"
#include "interaction/PointerHelper.h"

using engine::Vector3;

namespace {
// Smoothing of the displacement: per frame time while moving, fixed on release.
constexpr float kMoveSmoothingPerSecond = 30.0f;
// Release comes as a single event, so its blend is a fixed 30 percent and does not depend on the
// frame time.
constexpr float kReleaseSmoothing = 0.3f;
}  // namespace

void TouchEffector::Reflect(engine::Fields& f)
{
    f("_inputController", _inputController)("_collider", _collider)("_knob", _knob)("_finger", _finger);
}

void TouchEffector::OnCreate()
{
    Singleton<TouchEffector>::OnCreate();
    _camera = engine::Ref<engine::Camera>(engine::Camera::Main());
    // The normal points along -z and the plane passes through the origin, which gives z = 0.
    _plane = engine::Plane(Vector3(0.0f, 0.0f, -1.0f), Vector3());
    if (AbstractInputController* input = _inputController.Get()) {
        input->MouseTapEvent.Subscribe(this, &TouchEffector::OnTap);
        input->MouseMoveEvent.Subscribe(this, &TouchEffector::OnMove);
        input->MouseReleaseEvent.Subscribe(this, &TouchEffector::OnRelease);
    }
    // Idle until the first press.
    if (engine::Collider2D* collider = _collider.Get()) {
        collider->SetEnabled(false);
    }
    ShowPictures(false);
}

bool TouchEffector::IsInputEnabled() const
{
    const AbstractInputController* input = _inputController.Get();
    return input != nullptr && input->IsInputEnabled();
}

void TouchEffector::SetIsInputEnabled(bool enabled)
{
    if (AbstractInputController* input = _inputController.Get()) {
        input->SetIsInputEnabled(enabled);
    }
}

void TouchEffector::OnTap(Vector3)
{
    // Only the tap asks the interface; moves do not, so a press that began over a button starts
    // once the pointer moves.
    if (PointerHelper::IsPointerOverInterface()) {
        return;
    }
    const engine::Ray ray = PointerRay();
    if (HitsUnreachableArea(ray)) {
        CancelPress();
        return;
    }
    StartPress(ray);
}

void TouchEffector::OnMove(Vector3)
{
    const engine::Ray ray = PointerRay();
    // Tested on each move, so dragging into an area ends the press. Dragging out again finds
    // _hasTapped false and starts a new one.
    if (HitsUnreachableArea(ray)) {
        CancelPress();
        return;
    }
    if (!_hasTapped) {
        StartPress(ray);
        return;
    }
    // The effector has to move before its position is read below, or the displacement would lag
    // one event behind.
    CalculateNewWorldPosition(ray);
    _prevPos = _currentPos;
    _currentPos = GetTransform().Position();
    // The blend grows with frame time: a frame of 0.02 s gives 0.6, one of 0.01 s gives 0.3.
    _diff = Vector3::Slerp(_diff, _currentPos - _prevPos, engine::Time::DeltaTime() * kMoveSmoothingPerSecond);
}

void TouchEffector::OnRelease(Vector3)
{
    // Runs even when no press was started, so the effector still moves to the pointer and _diff is
    // still updated.
    CalculateNewWorldPosition(PointerRay());
    if (engine::Collider2D* collider = _collider.Get()) {
        collider->SetEnabled(false);
    }
    SetEnabled(false);
    _pressed = false;
    ShowPictures(false);
    _hasTapped = false;
    _prevPos = _currentPos;
    _currentPos = GetTransform().Position();
    _diff = Vector3::Slerp(_diff, _currentPos - _prevPos, kReleaseSmoothing);
}

void TouchEffector::StartPress(const engine::Ray& ray)
{
    _hasTapped = true;
    if (engine::Collider2D* collider = _collider.Get()) {
        collider->SetEnabled(true);
    }
    SetEnabled(true);
    _pressed = true;
    ShowPictures(true);
    CalculateNewWorldPosition(ray);
    _currentPos = GetTransform().Position();
    // Both positions start at the new place and _diff at zero, so the jump from where the last
    // press ended does not count as finger motion.
    _prevPos = _currentPos;
    _diff = Vector3();
}

// Unlike OnRelease, this leaves the position, _diff and the component's own enabled state
// untouched.
void TouchEffector::CancelPress()
{
    if (engine::Collider2D* collider = _collider.Get()) {
        collider->SetEnabled(false);
    }
    _pressed = false;
    ShowPictures(false);
    _hasTapped = false;
}

void TouchEffector::ShowPictures(bool shown)
{
    if (engine::SpriteRenderer* knob = _knob.Get()) {
        knob->SetEnabled(shown);
    }
    if (engine::SpriteRenderer* finger = _finger.Get()) {
        finger->SetEnabled(shown);
    }
}

void TouchEffector::CalculateNewWorldPosition(const engine::Ray& ray)
{
    float enter = 0.0f;
    if (_plane.Raycast(ray, enter)) {
        GetTransform().SetPosition(ray.GetPoint(enter));
    }
}

bool TouchEffector::HitsUnreachableArea(const engine::Ray& ray) const
{
    return engine::Physics3D::Raycast(ray, UnreachableAreaRayDistance, Layers::UnreachableAreaMask);
}

engine::Ray TouchEffector::PointerRay() const
{
    engine::Camera* camera = CurrentCamera();
    if (camera == nullptr) {
        // No camera: a ray that misses the plane, so the effector stays where it is.
        return engine::Ray(Vector3(), Vector3(1.0f, 0.0f, 0.0f));
    }
    return camera->RayThroughScreen(engine::Input::PointerPosition());
}

engine::Camera* TouchEffector::CurrentCamera() const
{
    // Looks the main camera up again when the stored reference is empty, which is why _camera is
    // mutable in this const method.
    if (!_camera) {
        _camera = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    return _camera.Get();
}
