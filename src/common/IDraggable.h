#pragma once
// IDraggable: a body the finger can hold. Only ItemGrabber calls the three drag
// operations; `dragPosition` is the finger's world position.

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}

class IDraggable {
public:
    virtual ~IDraggable() = default;

    // Raised when the body is picked up / let go (subscribe and unsubscribe on these).
    virtual engine::Event<>& GetDragStartEvent() = 0;
    virtual engine::Event<>& GetDragEndEvent() = 0;
    // The body's transform.
    virtual engine::Transform& GetTransform() const = 0;
    // The finger picked the body up / still holds it / let it go.
    virtual void OnDragStart(engine::Vector3 dragPosition) = 0;
    virtual void OnDragStay(engine::Vector3 dragPosition) = 0;
    virtual void OnDragEnd(engine::Vector3 dragPosition) = 0;
};
