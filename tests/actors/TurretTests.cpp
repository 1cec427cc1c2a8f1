// Turrets and their projectiles: targets in order of entry, turning before firing, the
// shot itself and what a projectile does to what it hits.

#include "ActorsFixture.h"

#include "actors/Enemy.h"
#include "actors/EnemyMovement.h"
#include "actors/HealthController.h"
#include "actors/Projectile.h"
#include "actors/Turret.h"
#include "common/GameSignals.h"
#include "common/Layers.h"
#include "engine/core/Quaternion.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/RigidBody2D.h"

#include <cmath>

namespace {

// Feeds targets to a turret and follows the gun from choosing one, through turning and waiting, to
// the projectile and its hit. Where the order of entry matters, the trigger callbacks are called
// directly; the projectile tests skip aiming and call Shoot with a direction, leaving flight and
// collision to the physics frames. Projectiles are found by searching the runtime, as the tests
// take nothing back from Shoot.
class TurretTest : public ActorsTest {
protected:
    TurretTest() : turret(*Spawn("actors/turret.json").GetComponent<Turret>()) {}

    // A body tagged "Enemy" (no character components) at `position`, out of gravity.
    engine::Collider2D& Target(const std::string& name, engine::Vector3 position, const char* tag = "Enemy")
    {
        engine::SceneObject& object = runtime.CreateObject(name);
        object.SetTag(tag);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::RigidBody2D>()->SetGravityScale(0);
        // The collider is handed back because the turret's trigger callbacks take one; Owner()
        // leads from it to the object.
        return *object.AddComponent<engine::CircleCollider2D>();
    }
    engine::Transform& Gun() const { return turret.GetTransform().Find("Shooter")->Owner().GetTransform(); }
    int Projectiles() const { return static_cast<int>(runtime.FindAll<Projectile>().size()); }

    Turret& turret;
};

TEST_F(TurretTest, TheNearestTargetWinsAndAmongEquallyNearOnesTheFirstToEnter)
{
    engine::Collider2D& left = Target("Left", {-3, 0, 0});
    engine::Collider2D& right = Target("Right", {3, 0, 0});
    engine::Collider2D& near = Target("Near", {0, 2, 0});
    // At distance 1 it is closer than the others, so it would win if its tag were not checked.
    engine::Collider2D& crate = Target("Crate", {0, 1, 0}, "Untagged");

    turret.OnTriggerBegin(left);
    turret.OnTriggerBegin(right);
    turret.OnTriggerBegin(left);  // once in the list, whatever the overlaps
    turret.OnTriggerBegin(crate);
    ASSERT_EQ(turret.Targets().size(), 2u);
    // Both stand 3 away, so the entry order decides.
    EXPECT_EQ(turret.NearestTarget(), &left.GetTransform());

    turret.OnTriggerEnd(left);
    turret.OnTriggerBegin(left);  // now it entered after `right`
    EXPECT_EQ(turret.NearestTarget(), &right.GetTransform());

    turret.OnTriggerBegin(near);
    EXPECT_EQ(turret.NearestTarget(), &near.GetTransform());
    runtime.Destroy(near.Owner());
    RunFrames(1);
    EXPECT_EQ(turret.NearestTarget(), &right.GetTransform());
    EXPECT_EQ(turret.Targets().size(), 2u);  // the gone target was dropped
}

TEST_F(TurretTest, FriendlyCharactersNeverBecomeTargets)
{
    engine::SceneObject& friendly = SpawnAt("actors/friend.json", {2, 0, 0});
    turret.OnTriggerBegin(*friendly.AddComponent<engine::CircleCollider2D>());
    EXPECT_TRUE(turret.Targets().empty());
    EXPECT_EQ(turret.NearestTarget(), nullptr);
}

TEST_F(TurretTest, TurningTimeDoesNotCountAndTheFirstShotComesOneIntervalAfterAiming)
{
    // Straight above: the gun starts pointing right, 90 degrees away.
    turret.OnTriggerBegin(Target("Above", {0, 4, 0}));
    const engine::Quaternion wanted = engine::Quaternion::Euler(0, 0, 90);
    int aimedFrame = -1;
    int shotFrame = -1;
    int heardShots = 0;
    GameSignals::Current().TurretShotEvent.Subscribe([&] { ++heardShots; });
    for (int frame = 0; frame < 240 && shotFrame < 0; ++frame) {
        RunFrames(1);
        if (aimedFrame < 0) {
            // Aimed means within AimAngle of the wanted rotation, not equal to it. Until then the
            // elapsed time has to stay at exactly 0.
            if (engine::Quaternion::Angle(Gun().LocalRotation(), wanted) < Turret::AimAngle) {
                aimedFrame = frame;
            } else {
                EXPECT_EQ(turret.ElapsedTime(), 0.0f) << "frame " << frame;
            }
        }
        // At 60 frames a second the interval of 0.5 s is 30 frames. The aimed frame is the first
        // of them, so a gun aimed in frame 40 fires in frame 69, 29 later.
        if (Projectiles() > 0) shotFrame = frame;
    }
    ASSERT_GT(aimedFrame, 5) << "turning takes a while at speed 3";
    ASSERT_GT(shotFrame, 0);
    EXPECT_EQ(heardShots, 1) << "every shot is heard";
    // 0.5 s of aimed time, counted from (and including) the first aimed frame.
    EXPECT_NEAR(shotFrame - aimedFrame, 29, 1);
    const Projectile* shot = runtime.FindFirst<Projectile>();
    const engine::Vector2 velocity = shot->GetComponent<engine::RigidBody2D>()->Velocity();
    EXPECT_NEAR(velocity.Magnitude(), 10.0f, 0.05f);
    // The direction need not be exactly upright, since aiming allows a small angle; y above 9 out
    // of 10 is enough to show an upward shot.
    EXPECT_GT(velocity.y, 9.0f);
    EXPECT_NEAR(shot->GetTransform().Position().z, -0.5f, 1e-4f);
}

TEST_F(TurretTest, WithNoTargetLeftTheGunKeepsItsRotationAndItsAimedTime)
{
    engine::Collider2D& above = Target("Above", {0, 4, 0});
    turret.OnTriggerBegin(above);
    RunFrames(40);
    turret.OnTriggerEnd(above);
    const engine::Quaternion kept = Gun().LocalRotation();
    const float elapsed = turret.ElapsedTime();
    // Thirty frames last a whole firing interval, long enough for time that still ran, or a gun
    // that still turned, to show.
    RunFrames(30);
    EXPECT_EQ(Gun().LocalRotation(), kept);
    EXPECT_EQ(turret.ElapsedTime(), elapsed);
}

TEST_F(TurretTest, AShotKnocksAnEnemyOffItsPathAndHurtsIt)
{
    engine::SceneObject& enemyObject = SpawnAt("actors/enemy.json", {4, 0, 0});
    auto* body = enemyObject.GetComponent<engine::RigidBody2D>();
    body->SetGravityScale(0);
    RunFrames(1);
    auto* movement = enemyObject.GetComponent<EnemyMovement>();
    // Put on its path first, so that the Detached state found later is a change made by the hit.
    movement->SetState(EnemyMovement::MovementState::FollowPath);
    const HealthController& health = *enemyObject.GetComponent<Enemy>()->GetHealthController();
    const int before = health.CurrentHealth();

    turret.Shoot({1, 0, 0});
    // The Ref turns false once the projectile is destroyed, which a raw pointer could not tell.
    const engine::Ref<Projectile> shot(runtime.FindFirst<Projectile>());
    // The enemy is 4 away and a shot flies at 10, so about 0.4 s is needed; 60 frames leave room.
    for (int i = 0; i < 60 && shot; ++i) RunFrames(1);
    EXPECT_FALSE(shot) << "a projectile that hits an enemy is gone";
    EXPECT_EQ(movement->State(), EnemyMovement::MovementState::Detached);
    EXPECT_EQ(enemyObject.Layer(), Layers::EnemyRagdoll2);
    EXPECT_EQ(health.CurrentHealth(), before - 40);
    EXPECT_GT(body->Velocity().x, 0.0f) << "pushed away from the turret";
}

TEST_F(TurretTest, AProjectileThatHitsAFriendlyCharacterFliesOnUntilItsLifetimeEnds)
{
    engine::SceneObject& friendly = SpawnAt("actors/friend.json", {3, 0, 0});
    friendly.AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    RunFrames(1);
    const HealthController& health = *friendly.GetComponent<Enemy>()->GetHealthController();
    const int before = health.CurrentHealth();

    turret.Shoot({1, 0, 0});
    const engine::Ref<Projectile> shot(runtime.FindFirst<Projectile>());
    // At speed 10 the shot meets the friendly character at 3 after about 0.3 s. Existing at 1.5 s
    // and gone at 2.1 s, it has a lifetime between the two.
    RunSeconds(1.5f);
    EXPECT_TRUE(shot);
    EXPECT_EQ(health.CurrentHealth(), before);
    RunSeconds(0.6f);
    EXPECT_FALSE(shot);
}

}  // namespace
