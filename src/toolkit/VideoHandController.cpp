/*
 * Moves an object after the pointer each frame and plays short tweens on its view and ring when
 * the input controller reports a tap or a release. The two paths share no state: following reads
 * the engine's pointer position and needs only a camera, while the tweens start from the
 * subscribed events and skip a view or ring that is not set.
 */
#include "toolkit/VideoHandController.h"

#include "common/AbstractInputController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenShortcuts.h"

using engine::Vector3;

namespace {
// The ring's scale while the finger is down.
constexpr float kRingScale = 0.058f;
}  // namespace

void VideoHandController::Reflect(engine::Fields& f)
{
    f("_abstractInputController", _abstractInputController)("_view", _view)("_viewCircle", _viewCircle);
    f("_tapAngle", _tapAngle)("_tapAngleAnimationDuration", _tapAngleAnimationDuration);
    f("_smoothTime", _smoothTime)("_zDistance", _zDistance);
}

void VideoHandController::OnCreate()
{
    // The camera is looked up this once, so a later change of main camera is not followed.
    _camera = engine::Ref<engine::Camera>(engine::Camera::Main());
    if (AbstractInputController* input = _abstractInputController.Get()) {
        input->MouseTapEvent.Subscribe(this, &VideoHandController::OnMouseTap);
        input->MouseReleaseEvent.Subscribe(this, &VideoHandController::OnMouseRelease);
    }
}

void VideoHandController::OnFrame()
{
    MouseMove();
}

void VideoHandController::MouseMove()
{
    engine::Camera* camera = _camera.Get();
    if (camera == nullptr) {
        return;
    }
    const engine::Vector2 pointer = engine::Input::PointerPosition();
    const Vector3 target = camera->ScreenToWorld(Vector3(pointer.x, pointer.y, _zDistance));
    engine::Transform& t = GetTransform();
    // The glide's speed is kept in _moveVelocity from one frame to the next; a local variable
    // would start it from rest every frame.
    t.SetPosition(Vector3::SmoothDamp(t.Position(), target, _moveVelocity, _smoothTime, engine::Time::DeltaTime()));
}

void VideoHandController::MouseTap()
{
    if (_view) {
        // The angle is an end value, not an amount to add, so repeated taps do not tilt the hand
        // further.
        engine::TweenLocalRotate(_view->GetTransform(), Vector3(_tapAngle, 0, 0), _tapAngleAnimationDuration);
    }
    if (_viewCircle) {
        engine::TweenScale(_viewCircle->GetTransform(), Vector3(kRingScale, kRingScale, kRingScale),
                           _tapAngleAnimationDuration);
    }
}

void VideoHandController::MouseRelease()
{
    if (_view) {
        engine::TweenLocalRotate(_view->GetTransform(), Vector3::Zero(), _tapAngleAnimationDuration);
    }
    if (_viewCircle) {
        engine::TweenScale(_viewCircle->GetTransform(), Vector3::Zero(), _tapAngleAnimationDuration);
    }
}
