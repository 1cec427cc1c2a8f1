#pragma once
// EnemyMovement: moves an enemy's 2D body (the shared walk is CharacterWalker's). An
// enemy walks the shortest path to the nearest target (the tower or a friendly
// character), re-planning every 64 frames, on layer Enemy; the finger can pick it up and
// fling it; it dies outside the play area; hard landings and collisions while thrown
// cost hit points.
//
// Authored fields: those of CharacterWalker, and "_draggable".

#include "actors/CharacterWalker.h"

class Draggable;

class EnemyMovement : public CharacterWalker {
public:
    // Physics steps between two re-plans of a walker.
    static constexpr int kReplanPeriod = 64;

    // The authored fields (see the header comment).
    void Reflect(engine::Fields& f) override;
    // The shared start, then listens to the finger and draws the re-plan phase.
    void OnStart() override;
    // Stops listening to the finger, then the shared destruction.
    void OnDestroy() override;

    // Passes the damage to the Enemy.
    void GetDamage(int damageHP) override;

    // The frame phase (0-63) of the walker's re-plans.
    int TimeSeed() const { return _timeSeed; }

protected:
    int WalkingLayer() const override;
    // Towards the target manager's nearest target (the tower when there is none).
    void Plan() override;
    // Re-plans once every 64 frames, in the walker's own phase.
    void BeforeWalk() override;
    // Damage from hard contacts: other characters, walls, landings, ramps.
    void HandleCollision(const engine::Contact2D& contact) override;

private:
    void OnDragStart();
    void OnDragStay();
    void OnDragEnd();

    engine::Ref<engine::SceneObject> _target;
    engine::Ref<Draggable> _draggable;
    int _timeSeed = 0;
};
