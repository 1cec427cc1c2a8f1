// The walker's collision rules while thrown or falling, its play-area test, its release
// and recovery, and its two helpers.

#include "ActorsFixture.h"

#include "actors/Enemy.h"
#include "actors/EnemyMovement.h"
#include "actors/HealthController.h"
#include "common/GameSignals.h"
#include "common/Layers.h"
#include "common/Tags.h"
#include "engine/physics2d/RigidBody2D.h"
#include "interaction/Draggable.h"

namespace {

// Hands contacts of a chosen speed and normal to a walking character's movement component and
// compares its hit points, layer and state before and after. Make sets up such a character,
// weightless and in a chosen state, and Tagged supplies a bare object to collide with. Two
// counters record the blow signals, so a test can tell a hit that hurts from one that passes
// unheard. The later tests turn to real physics, the play area, the two static helpers and the
// drag with its recovery.
class WalkerDamageTest : public ActorsTest {
protected:
    struct Character {
        engine::SceneObject* object;
        EnemyMovement* movement;
        Enemy* enemy;
        engine::RigidBody2D* body;
        int Health() const { return enemy->GetHealthController()->CurrentHealth(); }
    };

    // A started fixture enemy floating at `position`, in `state`.
    Character Make(engine::Vector3 position,
                   EnemyMovement::MovementState state = EnemyMovement::MovementState::Detached)
    {
        engine::SceneObject& object = SpawnAt("actors/enemy.json", position);
        Character c{&object, object.GetComponent<EnemyMovement>(), object.GetComponent<Enemy>(),
                    object.GetComponent<engine::RigidBody2D>()};
        c.body->SetGravityScale(0);
        RunFrames(1);
        // Set again after the first frame, so the character floats whatever that frame did to its
        // gravity.
        c.body->SetGravityScale(0);
        // The state comes last for the same reason: the test begins from it and not from one
        // chosen during the first frame.
        c.movement->SetState(state);
        return c;
    }

    // The blows the game hears (hard hits, wall hits), counted since the fixture was made.
    int hardHits = 0;
    int wallHits = 0;
    // GoogleTest makes a new fixture for each test, so both counters start from 0 here.
    void SetUp() override
    {
        GameSignals::Current().HardHitEvent.Subscribe([this] { ++hardHits; });
        GameSignals::Current().WallHitEvent.Subscribe([this] { ++wallHits; });
    }

    // Carries a tag and no body or collider, which is enough because the contact itself is made by
    // ContactWith.
    engine::SceneObject& Tagged(const char* tag)
    {
        engine::SceneObject& object = runtime.CreateObject(std::string(tag) + "Object");
        object.SetTag(tag);
        return object;
    }
};

TEST_F(WalkerDamageTest, WallHitsCostTheirSpeedBetweenTenAndForty)
{
    struct Case {
        float speed;
        int damage;
    };
    engine::SceneObject& wall = Tagged(Tags::Wall);
    float x = -6;
    // Speed 10 itself costs nothing, so the limit is exclusive; above it the speed becomes the
    // damage, cut at 40, as 50 shows.
    for (const Case c : {Case{9, 0}, Case{10, 0}, Case{25, 25}, Case{50, 40}}) {
        Character enemy = Make({x, 2, 0});
        x += 2;
        const int before = enemy.Health();
        const int heardBefore = wallHits;
        enemy.movement->OnContactBegin(ContactWith(wall, {-c.speed, 0}, {-1, 0}));
        EXPECT_EQ(before - enemy.Health(), c.damage) << "speed " << c.speed;
        EXPECT_EQ(wallHits - heardBefore, c.damage > 0 ? 1 : 0) << "a wall hit is heard when it hurts";
        EXPECT_EQ(enemy.object->Layer(), Layers::EnemyRagdoll2) << "every wall contact knocks it off its path";
    }
}

TEST_F(WalkerDamageTest, GroundLandingsHurtWhenFastOrUpsideDown)
{
    struct Case {
        float rotation;
        float speed;
        int damage;
    };
    engine::SceneObject& ground = Tagged(Tags::Ground);
    float x = -6;
    // Upright, the wall's limits apply: 9 is free, 15 costs 15 and 60 costs 40. Upside down, 10 is
    // the least, so speeds 0 and 3 cost 10; at 22 the cost is 22, not 32, so the two are not
    // added.
    for (const Case c : {Case{0, 0, 0}, Case{0, 9, 0}, Case{0, 15, 15}, Case{0, 60, 40}, Case{180, 0, 10},
                         Case{120, 3, 10}, Case{180, 22, 22}}) {
        Character enemy = Make({x, 2, 0});
        x += 1.5f;
        enemy.object->GetTransform().SetEulerAngles({0, 0, c.rotation});
        const int before = enemy.Health();
        const int heardBefore = hardHits;
        enemy.movement->OnContactBegin(ContactWith(ground, {0, c.speed}));
        EXPECT_EQ(before - enemy.Health(), c.damage) << "rotation " << c.rotation << ", speed " << c.speed;
        EXPECT_EQ(hardHits - heardBefore, c.damage > 0 ? 1 : 0) << "a landing is heard when it hurts";
    }
}

TEST_F(WalkerDamageTest, ARampLandingCostsTheDefaultDamage)
{
    engine::SceneObject& ramp = Tagged(Tags::Ramp);
    // At speed 1 a wall or an upright ground landing would cost nothing, so the 10 comes from the
    // ramp alone.
    Character enemy = Make({0, 2, 0}, EnemyMovement::MovementState::FreeFall);
    const int before = enemy.Health();
    enemy.movement->OnContactBegin(ContactWith(ramp, {0, 1}));
    EXPECT_EQ(before - enemy.Health(), 10);
    EXPECT_EQ(hardHits, 1);
}

TEST_F(WalkerDamageTest, ContactsWhileOnThePathOrDeadHurtNobody)
{
    engine::SceneObject& wall = Tagged(Tags::Wall);
    for (auto state : {EnemyMovement::MovementState::Idle, EnemyMovement::MovementState::AlignToPath,
                       EnemyMovement::MovementState::FollowPath}) {
        Character enemy = Make({0, 2, 0}, state);
        const int before = enemy.Health();
        enemy.movement->OnContactBegin(ContactWith(wall, {40, 0}));
        EXPECT_EQ(enemy.Health(), before);
        EXPECT_EQ(enemy.object->Layer(), Layers::Enemy);
    }
    Character dead = Make({2, 2, 0});
    dead.enemy->GetKilled();
    // Read after the kill, in case dying itself changes the hit points.
    const int atDeath = dead.Health();
    dead.movement->OnContactBegin(ContactWith(wall, {40, 0}));
    EXPECT_EQ(dead.Health(), atDeath) << "a thrown character at 40 would lose 40";
    EXPECT_EQ(dead.object->Layer(), Layers::Enemy);
}

TEST_F(WalkerDamageTest, AThrownEnemyHurtsTheEnemyItHitsWithHalfItsOwnDamage)
{
    Character first = Make({-1, 2, 0});
    Character second = Make({1, 2, 0}, EnemyMovement::MovementState::FollowPath);
    const int firstBefore = first.Health();
    const int secondBefore = second.Health();

    first.movement->OnContactBegin(ContactWith(*second.object, {-20, 0}));
    EXPECT_EQ(hardHits, 1);
    EXPECT_EQ(firstBefore - first.Health(), 20);
    EXPECT_EQ(secondBefore - second.Health(), 10);
    EXPECT_EQ(second.movement->State(), EnemyMovement::MovementState::Detached) << "knocked off its path";
    EXPECT_EQ(second.object->Layer(), Layers::EnemyRagdoll2);
    EXPECT_EQ(first.object->Layer(), Layers::EnemyRagdoll2);

    // The same contact seen from the other side: both are still invulnerable.
    second.movement->OnContactBegin(ContactWith(*first.object, {20, 0}));
    // Charged again by the same rule, the second would lose 20 more and the first 10 more, making
    // 30 each.
    EXPECT_EQ(firstBefore - first.Health(), 20);
    EXPECT_EQ(secondBefore - second.Health(), 10);
}

TEST_F(WalkerDamageTest, SlowOrDeadCharacterContactsHurtNobody)
{
    Character first = Make({-1, 2, 0});
    Character second = Make({1, 2, 0});
    const int full = first.Health();
    // 10 is the limit itself and still harmless, as with walls.
    first.movement->OnContactBegin(ContactWith(*second.object, {-10, 0}));
    EXPECT_EQ(first.Health(), full);
    EXPECT_EQ(second.Health(), full);

    second.enemy->GetKilled();
    first.movement->OnContactBegin(ContactWith(*second.object, {-30, 0}));
    EXPECT_EQ(first.Health(), full);
    EXPECT_EQ(hardHits, 0) << "nothing to hear";
}

TEST_F(WalkerDamageTest, AThrowIntoARealWallCostsAboutItsSpeed)
{
    SpawnAt("actors/wall.json", {4, 2, 0});
    Character enemy = Make({0, 2, 0});
    const int full = enemy.Health();
    // No contact is passed in here: the body flies into the wall, 4 away, well within half a
    // second. The tolerance of 1 leaves room for the fraction that the damage drops.
    enemy.body->SetVelocity({25, 0});
    RunSeconds(0.5f);
    EXPECT_NEAR(full - enemy.Health(), 25, 1);
    EXPECT_EQ(enemy.object->Layer(), Layers::EnemyRagdoll2);
}

TEST_F(WalkerDamageTest, LeavingThePlayAreaKillsAtTheNextPhysicsStep)
{
    struct Case {
        engine::Vector3 position;
        bool dies;
    };
    // The edges lie between 7.8 and 8.2 sideways and between -1.8 and -2.2 below. Idle and thrown
    // characters are treated alike.
    for (const Case c : {Case{{8.2f, 3, 0}, true}, Case{{-8.2f, 3, 0}, true}, Case{{0, -2.2f, 0}, true},
                         Case{{7.8f, 3, 0}, false}, Case{{0, -1.8f, 0}, false}}) {
        for (auto state : {EnemyMovement::MovementState::Idle, EnemyMovement::MovementState::Detached}) {
            Character enemy = Make(c.position, state);
            RunFrames(3);
            EXPECT_EQ(enemy.enemy->IsKilled(), c.dies)
                << c.position.x << ", " << c.position.y << " state " << static_cast<int>(state) << " now at "
                << enemy.body->Position().x << ", " << enemy.body->Position().y;
            runtime.Destroy(*enemy.object);
            RunFrames(1);
        }
    }
}

TEST_F(WalkerDamageTest, DamageFormulaAndAngleRange)
{
    // The formula itself raises 9.9 to the minimum of 10, so it is not what lets a wall hit at 9
    // go free. The fraction is cut, not rounded: 25.9 gives 25.
    EXPECT_EQ(EnemyMovement::CalculateDamage(9.9f, 10, 40), 10);
    EXPECT_EQ(EnemyMovement::CalculateDamage(25.9f, 10, 40), 25);
    EXPECT_EQ(EnemyMovement::CalculateDamage(99, 10, 30), 30);
    struct Case {
        float in, out;
    };
    // Whole turns are added or taken away: 540 - 360 = 180, -181 + 360 = 179, 1000 - 3 × 360 =
    // -80. 180 stays positive, so the upper end belongs to the range.
    for (const Case c : {Case{0, 0}, Case{180, 180}, Case{181, -179}, Case{-181, 179}, Case{540, 180}, Case{-720, 0},
                         Case{1000, -80}, Case{-190, 170}}) {
        EXPECT_FLOAT_EQ(EnemyMovement::RoundAngleToRange(c.in), c.out) << c.in;
    }
}

TEST_F(WalkerDamageTest, ReleasingCancelsAPendingRecoveryAndThrowsOnTheRagdollLayer)
{
    engine::SceneObject& ground = Spawn("actors/ground.json");
    Character enemy = Make({0, 2, 0});
    enemy.movement->OnContactStay(ContactWith(ground, {0, 0}));
    ASSERT_TRUE(enemy.movement->IsRecoverPending());

    Draggable& draggable = *enemy.object->GetComponent<Draggable>();
    draggable.OnDragStart(enemy.object->GetTransform().Position());
    EXPECT_EQ(enemy.movement->State(), EnemyMovement::MovementState::Detached);
    draggable.OnDragEnd(enemy.object->GetTransform().Position());
    EXPECT_FALSE(enemy.movement->IsRecoverPending());
    // A release uses EnemyRagdoll, not the EnemyRagdoll2 layer that collisions set.
    EXPECT_EQ(enemy.object->Layer(), Layers::EnemyRagdoll);
    EXPECT_LE(std::abs(enemy.body->AngularVelocity()), 1800.0f);

    // Longer than the 0.85 s that the second recovery below needs, so a recovery still pending
    // would have shown.
    RunSeconds(1.0f);
    EXPECT_EQ(enemy.movement->State(), EnemyMovement::MovementState::Detached) << "the recovery was cancelled";

    // The cancelling holds for the one recovery; a new ground contact starts another.
    enemy.movement->OnContactStay(ContactWith(ground, {0, 0}));
    EXPECT_TRUE(enemy.movement->IsRecoverPending());
    RunSeconds(0.85f);
    EXPECT_EQ(enemy.movement->State(), EnemyMovement::MovementState::FreeFall);
    EXPECT_FALSE(enemy.movement->IsRecoverPending());
}

}  // namespace
