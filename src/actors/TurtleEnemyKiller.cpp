/*
 * Kills tagged characters that enter the trigger and changes its object's layer for the length of
 * a drag.
 */
#include "actors/TurtleEnemyKiller.h"

#include "actors/Enemy.h"
#include "common/Layers.h"
#include "common/Tags.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "interaction/Draggable.h"

void TurtleEnemyKiller::Reflect(engine::Fields& f)
{
    f("_draggable", _draggable);
}

void TurtleEnemyKiller::OnStart()
{
    // Saved once, before the subscriptions, because OnDragEnd restores this value; read during a
    // drag it would be GrabbedItem.
    _layer = Owner().Layer();
    if (Draggable* draggable = _draggable.Get()) {
        draggable->DragStartEvent.Subscribe(this, &TurtleEnemyKiller::OnDragStart);
        draggable->DragEndEvent.Subscribe(this, &TurtleEnemyKiller::OnDragEnd);
    }
}

void TurtleEnemyKiller::OnDestroy()
{
    // The reference is resolved afresh: if the draggable is already gone, there is nothing left to
    // unsubscribe from.
    if (Draggable* draggable = _draggable.Get()) {
        draggable->DragStartEvent.Unsubscribe(this, &TurtleEnemyKiller::OnDragStart);
        draggable->DragEndEvent.Unsubscribe(this, &TurtleEnemyKiller::OnDragEnd);
    }
}

void TurtleEnemyKiller::OnTriggerBegin(engine::Collider2D& other)
{
    engine::SceneObject& object = other.Owner();
    if (!object.CompareTag(Tags::Enemy)) {
        return;
    }
    // The tag alone is not enough: a tagged object without an Enemy component is left as it is.
    if (Enemy* enemy = object.GetComponent<Enemy>()) {
        enemy->GetKilled();
    }
}

void TurtleEnemyKiller::OnDragStart()
{
    Owner().SetLayer(Layers::GrabbedItem);
}

void TurtleEnemyKiller::OnDragEnd()
{
    Owner().SetLayer(_layer);
}
