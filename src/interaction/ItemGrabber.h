#pragma once
// ItemGrabber: on the finger's effector object. Draggables whose collider enters the
// effector's trigger become candidates; in the next physics step the nearest one (the
// earliest contact among equals) is picked up. It is dragged every physics step while
// the effector is pressed and let go in the first step in which it is not. An item
// destroyed while held counts as held until then: nothing else is collected or picked up
// during that press.

#include "common/IDraggable.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

class TouchEffector;

class ItemGrabber : public engine::Component {
public:
    // The item held now, or nullptr (also while a held item that was destroyed is still
    // counted as held).
    IDraggable* GrabbedItem() const { return _grabbedItem.Get(); }
    // An item is held, or was held and destroyed, and the finger has not let go yet.
    bool IsHolding() const { return _isHolding; }
    // The candidates collected since the last physics step, in contact order.
    const std::vector<engine::Ref<IDraggable>>& Candidates() const { return _grabbedItems; }

    void Reflect(engine::Fields& f) override;
    void OnPhysicsStep() override;
    void OnTriggerBegin(engine::Collider2D& other) override;

private:
    // Picks up the nearest live candidate, if any.
    void GrabNearestItemFromList();

    engine::Ref<TouchEffector> _effector;
    std::vector<engine::Ref<IDraggable>> _grabbedItems;
    engine::Ref<IDraggable> _grabbedItem;
    bool _isHolding = false;
};
