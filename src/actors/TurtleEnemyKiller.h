#pragma once
// TurtleEnemyKiller: the turtle's kill zone, a trigger. Whatever character tagged "Enemy"
// enters it dies at once, whatever its hit points; friendly characters carry that tag too
// and are not spared. While the finger holds the turtle the zone sits on the GrabbedItem
// layer, and goes back to its own layer on release.
//
// Authored fields: "_draggable" (the turtle's Draggable). The zone's own layer is taken
// before the first frame.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class Draggable;

class TurtleEnemyKiller : public engine::Component {
public:
    void Reflect(engine::Fields& f) override;
    // Takes the zone's layer and listens to the turtle's pick-up and release.
    void OnStart() override;
    void OnDestroy() override;
    // Kills an entering character tagged "Enemy".
    void OnTriggerBegin(engine::Collider2D& other) override;

private:
    void OnDragStart();
    void OnDragEnd();

    engine::Ref<Draggable> _draggable;
    int _layer = 0;
};
