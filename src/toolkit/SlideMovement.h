#pragma once
// SlideMovement: moves a 3D body along world x exactly as a SlideControl's finger slides,
// from a tap until the release (which stops it).

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class SlideControl;
namespace engine {
class RigidBody3D;
}

class SlideMovement : public engine::Component {
public:
    // "_slideControl", "_rigidbody".
    void Reflect(engine::Fields& f) override;
    // Subscribes to the slide control's tap and release.
    void OnCreate() override;
    // While sliding: the velocity that covers this step's slide.
    void OnPhysicsStep() override;

    bool ShouldMove() const { return _shouldMove; }

private:
    void OnTap(float slidePosition);
    void OnRelease(float slidePosition);

    engine::Ref<SlideControl> _slideControl;
    engine::Ref<engine::RigidBody3D> _rigidbody;
    bool _shouldMove = false;
    float _previousSlidePosition = 0;
    float _currentSlidePosition = 0;
};
