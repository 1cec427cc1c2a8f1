#pragma once
// BlueCharacterMovement: the walker of a friendly character. It walks like an enemy
// (CharacterWalker) but on layer BlueCharacter, to the tower along the path planned when
// it reached the path (no re-planning), and only once the level has started; at the end
// of its path it raises EnterTowerEvent. The first time it walks it shows its help bubble
// for 2 s. Enemies walk to it: it registers itself as one of their targets. Knocks and
// attacks take it off its path; it never hurts anybody itself. Knocked out of the play
// area it dies, as an enemy does: it could never come back, and its level would count it
// neither saved nor lost. The finger does not grab friendly characters: their template has no
// draggable, so the finger reaches the enemies around them. Whether the level has started
// is read from the runtime's GameSignals, which the game manager keeps up to date.
//
// Authored fields: those of CharacterWalker, and "_helpTooltip" (the help bubble).

#include "actors/CharacterWalker.h"
#include "engine/core/Event.h"

class MessageTooltip;

class BlueCharacterMovement : public CharacterWalker {
public:
    // Seconds of real time the help bubble stays.
    static constexpr float kHelpSeconds = 2.0f;
    // Upward speed given by an attack, units per second (the body's mass being 1).
    static constexpr float kKnockUpSpeed = 10.0f;
    // Mass while held by the finger.
    static constexpr float kHeldMass = 50.0f;

    // The end of the path was reached.
    engine::Event<> EnterTowerEvent;

    void Reflect(engine::Fields& f) override;
    // The shared start, then registers as a target of the enemies.
    void OnStart() override;
    // Unregisters as a target, then the shared destruction.
    void OnDestroy() override;

    // An enemy's attack: unless the character is invulnerable, it takes the damage, goes
    // to layer EnemyRagdoll2, leaves its path and is knocked upwards.
    void GetDamage(int damageHP) override;

    // Finger handlers like the enemy's, with a held mass of 50. Nothing connects them to a
    // draggable in the game's templates; a template that adds one can.
    void OnDragStart();
    void OnDragStay();
    void OnDragEnd();

    // The help bubble has been shown.
    bool HelpShown() const { return _showHelp; }

protected:
    int WalkingLayer() const override;
    // Towards the tower.
    void Plan() override;
    // Raises EnterTowerEvent.
    void OnPathEnd() override;
    // Only once the level has started; the first walk shows the help bubble. While it
    // waits, reaching the next node still counts.
    bool MayWalk() override;
    // Normalised over x, y and z before z is dropped.
    engine::Vector3 SegmentDirection(engine::Vector3 a, engine::Vector3 b) const override;
    // A hard contact with another character knocks both off their paths; nobody is hurt.
    void HandleCollision(const engine::Contact2D& contact) override;

private:
    engine::Ref<MessageTooltip> _helpTooltip;
    bool _showHelp = false;
};
