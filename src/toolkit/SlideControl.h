#pragma once
// SlideControl: a one-axis slider over a pointer reader. Each tap, move and release of
// the reader is raised again as the slide position: `_sensitivity` × the camera-space x
// (horizontal slide) or z (vertical slide).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

class PointerInputController;

class SlideControl : public engine::Component {
public:
    engine::Event<float> MouseTapEvent;
    engine::Event<float> MouseMoveEvent;
    engine::Event<float> MouseReleaseEvent;

    // "_inputController", "_sensitivity", "_isHorizontalSlide".
    void Reflect(engine::Fields& f) override;
    // Subscribes to the reader's three events.
    void OnCreate() override;

    // The slide position of a camera-space position.
    float ToSlidePosition(engine::Vector3 mousePosition) const;
    // The slide position of the pointer now (0 without a reader).
    float GetCurrentSlidePosition() const;

private:
    void OnTap(engine::Vector3 position) { MouseTapEvent.Raise(ToSlidePosition(position)); }
    void OnMove(engine::Vector3 position) { MouseMoveEvent.Raise(ToSlidePosition(position)); }
    void OnRelease(engine::Vector3 position) { MouseReleaseEvent.Raise(ToSlidePosition(position)); }

    engine::Ref<PointerInputController> _inputController;
    float _sensitivity = 1;
    bool _isHorizontalSlide = true;
};
