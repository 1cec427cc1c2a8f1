/*
 * Turns trigger contacts into at most one held item. While nothing is held, contacts gather
 * distinct candidates, and the next physics step picks one and empties the list. While something
 * is held, contacts are ignored and each step passes this object's own position to the item as the
 * drag point.
 */
#include "interaction/ItemGrabber.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "interaction/TouchEffector.h"

#include <algorithm>

void ItemGrabber::Reflect(engine::Fields& f)
{
    f("_effector", _effector);
}

void ItemGrabber::OnPhysicsStep()
{
    const engine::Vector3 dragPoint = GetTransform().Position();
    if (_isHolding) {
        // An item destroyed while held stays held (and skipped) until the finger lets go,
        // so the same press cannot pick up a second one.
        const TouchEffector* effector = _effector.Get();
        IDraggable* item = _grabbedItem.Get();
        // A missing effector counts as a release, so an item cannot stay held without one.
        if (effector != nullptr && effector->IsPressed()) {
            if (item != nullptr) {
                item->OnDragStay(dragPoint);
            }
        } else {
            // The hold is cleared before OnDragEnd, so code run by that call already sees a free
            // grabber; `item` was fetched earlier for this reason.
            _isHolding = false;
            _grabbedItem.Reset();
            if (item != nullptr) {
                item->OnDragEnd(dragPoint);
            }
        }
        return;
    }
    GrabNearestItemFromList();
    // Candidates that lost the choice are dropped too and need a new trigger begin to return.
    _grabbedItems.clear();
}

void ItemGrabber::GrabNearestItemFromList()
{
    const engine::Vector3 own = GetTransform().Position();
    IDraggable* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const engine::Ref<IDraggable>& candidate : _grabbedItems) {
        IDraggable* item = candidate.Get();
        if (item == nullptr) {
            continue;
        }
        // Squared distances keep the order without a root: 3 and 4 units compare as 9 and 16.
        const float distance = (item->GetTransform().Position() - own).SqrMagnitude();
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = item;
            nearestDistance = distance;
        }
    }
    if (nearest != nullptr) {
        _grabbedItem = engine::Ref<IDraggable>(nearest);
        _isHolding = true;
        nearest->OnDragStart(own);
    }
}

void ItemGrabber::OnTriggerBegin(engine::Collider2D& other)
{
    if (_isHolding) {
        return;
    }
    IDraggable* draggable = other.Owner().GetComponent<IDraggable>();
    if (draggable == nullptr) {
        return;
    }
    // An object with several colliders may enter more than once but is listed once.
    const bool known = std::any_of(_grabbedItems.begin(), _grabbedItems.end(),
                                   [draggable](const engine::Ref<IDraggable>& c) { return c.Get() == draggable; });
    if (!known) {
        _grabbedItems.emplace_back(draggable);
    }
}
