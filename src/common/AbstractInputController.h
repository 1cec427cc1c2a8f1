#pragma once
// AbstractInputController: the base of the pointer readers that the game's finger and the
// toolkit's controllers listen to. Subclasses turn their input into tap, move and release
// events carrying the pointer position in camera space (see
// PointerInputController::ConvertMousePositionToCameraSpace). Input is off at creation.

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

class AbstractInputController : public engine::Component {
public:
    // Raised by subclasses with the converted pointer position.
    engine::Event<engine::Vector3> MouseTapEvent;
    engine::Event<engine::Vector3> MouseMoveEvent;
    engine::Event<engine::Vector3> MouseReleaseEvent;

    // Whether the reader raises events; false from creation until a level starts.
    bool IsInputEnabled() const { return _isInputEnabled; }
    void SetIsInputEnabled(bool enabled) { _isInputEnabled = enabled; }

    // An editor-time reset; the base does nothing. The game never calls it.
    virtual void Reset() {}

protected:
    // Raisers of the three events, for subclasses.
    void OnTap(engine::Vector3 position) { MouseTapEvent.Raise(position); }
    void OnMove(engine::Vector3 position) { MouseMoveEvent.Raise(position); }
    void OnRelease(engine::Vector3 position) { MouseReleaseEvent.Raise(position); }

private:
    bool _isInputEnabled = false;
};
