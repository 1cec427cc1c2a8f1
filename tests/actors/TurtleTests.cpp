// The turtle: its bounce off side walls (and not off floors), its squash, the way its
// picture faces, and its kill zone, which kills whatever enters it, on its own layer or
// on the held layer while the finger has it.

#include "ActorsFixture.h"

#include "actors/Enemy.h"
#include "actors/HealthController.h"
#include "actors/TurtleControl.h"
#include "actors/TurtleEnemyKiller.h"
#include "common/Layers.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "interaction/Draggable.h"

namespace {

// Exercises three parts of one turtle: the control that bounces, squashes and turns it, the kill
// zone beneath it in the object tree, and the drag that switches the control off and moves the
// zone to another layer. Contacts and triggers are mostly passed in by hand, so a case can name
// its exact normal and velocity; the last test leaves the overlap to physics frames.
class TurtleTest : public ActorsTest {
protected:
    TurtleTest()
    {
        turtle = &SpawnAt("actors/turtle.json", {0, 3, 0});
        control = turtle->GetComponent<TurtleControl>();
        body = turtle->GetComponent<engine::RigidBody2D>();
        RunFrames(1);
    }
    // Gives a read-only transform; code that has to change a part goes through Owner() for a
    // writable one.
    const engine::Transform& Part(const char* path) const { return *turtle->GetTransform().Find(path); }

    engine::SceneObject* turtle = nullptr;
    TurtleControl* control = nullptr;
    engine::RigidBody2D* body = nullptr;
};

TEST_F(TurtleTest, OnlySideWallsBounceTheTurtleWithTheContactsXVelocity)
{
    engine::SceneObject& wall = SpawnAt("actors/wall.json", {20, 0, 0});
    engine::SceneObject& ground = SpawnAt("actors/ground.json", {-20, -20, 0});
    struct Case {
        const char* what;
        engine::SceneObject* other;
        engine::Vector2 normal;
        bool bounces;
    };
    // Both the object and the normal decide. A normal of 0.95 across still bounces and 0.7 does
    // not, so the limit lies between them; the ground is refused even with a perfectly sideways
    // normal.
    const Case cases[] = {
        {"wall on the right", &wall, {-1, 0}, true},       {"steep wall face", &wall, {0.95f, 0.31f}, true},
        {"top of a wall (a floor)", &wall, {0, 1}, false}, {"slanted face", &wall, {0.7f, 0.7f}, false},
        {"ground seen sideways", &ground, {-1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A squash left from the case before must not be read as this one's.
        Part("Holder").Owner().GetTransform().SetLocalScale({1, 1, 1});
        // The body's velocity differs from the contact's on both axes, so the result shows its
        // sources: x = -5 from the contact, y = -2 from the body.
        body->SetVelocity({6, -2});
        control->OnContactBegin(ContactWith(*c.other, {-5, 3}, c.normal));
        if (c.bounces) {
            EXPECT_NEAR(body->Velocity().x, -5.0f, 1e-4f) << "x from the contact's relative velocity";
            EXPECT_NEAR(body->Velocity().y, -2.0f, 1e-4f) << "y kept";
        } else {
            EXPECT_NEAR(body->Velocity().x, 6.0f, 1e-4f);
            EXPECT_NEAR(body->Velocity().y, -2.0f, 1e-4f);
        }
        // Three frames, about 0.05 s, catch the squash under way; another 0.3 s must finish it.
        RunFrames(3);
        const float squash = Part("Holder").LocalScale().x;
        if (c.bounces) {
            EXPECT_LT(squash, 0.95f) << "squashed";
            EXPECT_GT(Part("Holder").LocalScale().y, 1.05f) << "and stretched";
        } else {
            EXPECT_FLOAT_EQ(squash, 1.0f) << "not squashed";
        }
        RunSeconds(0.3f);
        EXPECT_FLOAT_EQ(Part("Holder").LocalScale().x, 1.0f) << "back to its shape";
    }
}

TEST_F(TurtleTest, ThePictureFacesTheMotionAndMinusXWhenStandingAndFreezesWhileHeld)
{
    struct Case {
        float vx;
        float facing;
    };
    // Standing still comes after moving right and must give -1, so the former facing is not kept;
    // 0.01 shows that even a slight motion to the right turns it.
    for (const Case& c : {Case{3, 1}, Case{0, -1}, Case{-3, -1}, Case{0.01f, 1}}) {
        SCOPED_TRACE(c.vx);
        body->SetVelocity({c.vx, 0});
        RunFrames(1);
        EXPECT_FLOAT_EQ(Part("Holder/View").LocalScale().x, c.facing);
        EXPECT_EQ(control->GoesRight(), c.facing > 0);
    }
    Draggable& draggable = *turtle->GetComponent<Draggable>();
    body->SetVelocity({3, 0});
    RunFrames(1);
    draggable.OnDragStart(body->GetTransform().Position());
    EXPECT_FALSE(control->IsEnabled());
    body->SetKinematic(false);
    // Were the control still running, this would turn the picture to -1, as in the third case
    // above.
    body->SetVelocity({-3, 0});
    RunFrames(2);
    EXPECT_FLOAT_EQ(Part("Holder/View").LocalScale().x, 1.0f) << "frozen while held";
    draggable.OnDragEnd(body->GetTransform().Position());
    EXPECT_TRUE(control->IsEnabled());
}

TEST_F(TurtleTest, TheKillZoneKillsEveryCharacterThatEntersItWhateverItsHealth)
{
    TurtleEnemyKiller& killer = *Part("KillZone").Owner().GetComponent<TurtleEnemyKiller>();
    struct Case {
        const char* fixture;
        bool dies;
    };
    for (const Case& c :
         {Case{"actors/enemy.json", true}, Case{"actors/walking_friend.json", true}, Case{"actors/wall.json", false}}) {
        SCOPED_TRACE(c.fixture);
        engine::SceneObject& other = SpawnAt(c.fixture, {10, 10, 0});
        RunFrames(1);
        Enemy* character = other.GetComponent<Enemy>();
        if (character != nullptr) {
            ASSERT_EQ(character->GetHealthController()->CurrentHealth(), character->GetHealthController()->MaxHealth());
        }
        // Called directly, far from the turtle at (0, 3). The wall has no Enemy component, and its
        // case checks just that the call copes with that.
        killer.OnTriggerBegin(*other.GetComponent<engine::Collider2D>());
        if (c.dies) {
            ASSERT_NE(character, nullptr);
            EXPECT_TRUE(character->IsKilled());
        }
    }
}

TEST_F(TurtleTest, TheKillZoneKillsOnTheHeldLayerWhileTheFingerHasTheTurtle)
{
    engine::SceneObject& zone = Part("KillZone").Owner();
    Draggable& draggable = *turtle->GetComponent<Draggable>();
    draggable.OnDragStart(body->GetTransform().Position());
    EXPECT_EQ(zone.Layer(), Layers::GrabbedItem);

    // Placed at the turtle's starting point, so the frames below produce the overlap themselves.
    engine::SceneObject& enemy = SpawnAt("actors/enemy.json", {0, 3, 0});
    RunFrames(2);
    EXPECT_TRUE(enemy.GetComponent<Enemy>()->IsKilled()) << "an enemy under the held turtle dies";

    draggable.OnDragEnd(body->GetTransform().Position());
    EXPECT_EQ(zone.Layer(), Layers::TurtleRagdoll);
}

}  // namespace
