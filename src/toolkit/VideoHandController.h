#pragma once
// VideoHandController: a hand picture that follows the pointer at a fixed distance in
// front of the camera (critically damped), tilts forward on a tap and shows a ring under
// the finger, and straightens and hides the ring on release (both as short tweens).

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

class AbstractInputController;
namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

class VideoHandController : public engine::Component {
public:
    // The authored fields.
    void Reflect(engine::Fields& f) override;
    // Takes the main camera and subscribes to the reader's tap and release.
    void OnCreate() override;
    // Glides after the pointer.
    void OnFrame() override;

    // Tilt and ring in, tilt and ring out, and one step after the pointer.
    void MouseTap();
    void MouseRelease();
    void MouseMove();

private:
    void OnMouseTap(engine::Vector3) { MouseTap(); }
    void OnMouseRelease(engine::Vector3) { MouseRelease(); }

    engine::Ref<AbstractInputController> _abstractInputController;
    engine::Ref<engine::SceneObject> _view;
    engine::Ref<engine::SceneObject> _viewCircle;
    float _tapAngle = 30;
    float _tapAngleAnimationDuration = 0.2f;
    float _smoothTime = 0.2f;
    float _zDistance = 5;
    engine::Ref<engine::Camera> _camera;
    engine::Vector3 _moveVelocity;
};
