#pragma once
// Scene tests of the characters and the tower on small fixture templates
// (tests/fixtures/actors/).

#include "actors/ActorTypes.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/runtime/EngineTypes.h"
#include "framework/persistence/PersistenceTypes.h"
#include "framework/timers/TimersTypes.h"
#include "interaction/InteractionTypes.h"
#include "paths/PathsTypes.h"
#include "support/GameSceneTest.h"
#include "toolkit/ToolkitTypes.h"

class ActorsTest : public GameSceneTest {
protected:
    ActorsTest()
        : GameSceneTest({engine::RegisterEngineTypes, TeskWorks::Serialization::RegisterPersistenceTypes,
                         TeskWorks::RegisterTimersTypes, RegisterToolkitTypes, RegisterPathsTypes,
                         RegisterInteractionTypes, RegisterActorTypes})
    {}

    // A contact as the physics world hands it to `self`'s components: the other object
    // moving at `relativeVelocity` relative to it.
    static engine::Contact2D ContactWith(engine::SceneObject& other, engine::Vector2 relativeVelocity,
                                         engine::Vector2 normal = {0, 1})
    {
        engine::Contact2D contact;
        contact.otherObject = &other;
        contact.relativeVelocity = relativeVelocity;
        contact.contactCount = 1;
        contact.contacts[0].normal = normal;
        return contact;
    }
};
