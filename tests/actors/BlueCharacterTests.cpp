// Friendly characters: waiting for the level to start, the rescue at the end of the path
// (fireworks, coins, the saved signal), saved or dead but never both, knocks by attacks
// and by thrown enemies, and walking on after a recovery.

#include "ActorsFixture.h"

#include "actors/BlueCharacterMovement.h"
#include "actors/Enemy.h"
#include "actors/EnemyMovement.h"
#include "actors/HealthController.h"
#include "actors/Tower.h"
#include "common/GameSignals.h"
#include "common/Layers.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics2d/RigidBody2D.h"

namespace {

using State = BlueCharacterMovement::MovementState;

// Each test starts with its own walking level and a count of saved signals. The helpers spawn
// friends under that level, step frames until a state is reached, and read bodies, health and
// coins, so the tests either let the simulation run or force a state and call the contact handler
// themselves.
class BlueCharacterTest : public ActorsTest {
protected:
    BlueCharacterTest()
    {
        // The level comes first because SpawnFriend parents to it and NodePosition and Coins
        // search below it.
        level = &Spawn("actors/walk_level.json");
        RunFrames(1);
        GameSignals::Current().BlueCharacterSavedEvent.Subscribe([this] { ++saved; });
    }

    BlueCharacterMovement& SpawnFriend(engine::Vector3 position)
    {
        engine::SceneObject& friendly = SpawnAt("actors/walking_friend.json", position, level);
        return *friendly.GetComponent<BlueCharacterMovement>();
    }
    engine::Vector3 NodePosition(const char* name) const
    {
        // The result of Find is dereferenced at once, so the name must exist below "Paths": "A"
        // looks up "Paths/A".
        return level->GetTransform().Find(std::string("Paths/") + name)->Position();
    }
    bool RunUntil(const BlueCharacterMovement& walker, State state, float seconds)
    {
        // Counts 60 frames to the second, so 3 s allows 180 frames. The state is read before each
        // frame, so one already reached costs no time, and the final return catches a state
        // entered in the very last frame.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (walker.State() == state) return true;
            RunFrames(1);
        }
        return walker.State() == state;
    }
    static engine::RigidBody2D& Body(const BlueCharacterMovement& walker)
    {
        return *walker.GameObject().GetComponent<engine::RigidBody2D>();
    }
    static int Health(const BlueCharacterMovement& walker)
    {
        // A friend carries an Enemy component too, and its health lives there, not in the movement
        // component.
        return walker.GameObject().GetComponent<Enemy>()->GetHealthController()->CurrentHealth();
    }
    int Coins() const
    {
        int count = 0;
        // Only direct children of the level are looked at; a coin nested deeper would not count.
        for (engine::Transform* child : level->GetTransform().Children()) {
            if (child->Owner().CompareTag("Coin")) ++count;
        }
        return count;
    }
    bool AnyFireworkPlaying() const
    {
        for (const char* name : {"FireworkA", "FireworkB", "FireworkC"}) {
            const engine::Transform* firework = Tower::Instance()->GetTransform().Find(name);
            // A name that is not found below the tower is skipped, but a firework that is found
            // must have an emitter.
            if (firework != nullptr && firework->Owner().GetComponent<engine::ParticleEmitter>()->IsPlaying())
                return true;
        }
        return false;
    }

    engine::SceneObject* level = nullptr;
    int saved = 0;
};

TEST_F(BlueCharacterTest, AFriendWaitsForTheLevelToStartThenWalksToTheTowerShowingItsHelpOnce)
{
    BlueCharacterMovement& walker = SpawnFriend({-5.5f, 1.2f, 0});
    // An assertion that stops the test, since the path and the resting position read next mean
    // nothing before the walker has planned.
    ASSERT_TRUE(RunUntil(walker, State::FollowPath, 3));
    EXPECT_EQ(walker.GameObject().Layer(), Layers::BlueCharacter);
    const std::vector<engine::Vector3> expected = {NodePosition("A"), NodePosition("B"), NodePosition("C"),
                                                   NodePosition("D")};
    EXPECT_EQ(walker.PathPositions(), expected) << "planned to the tower";

    const float x = Body(walker).Position().x;
    RunSeconds(1);
    EXPECT_NEAR(Body(walker).Position().x, x, 0.01f) << "it stands still before the first touch";
    EXPECT_FALSE(walker.HelpShown());

    GameSignals::Current().SetGameStarted(true);
    RunSeconds(1);
    EXPECT_GT(Body(walker).Position().x, x + 1.0f);
    EXPECT_TRUE(walker.HelpShown());
    const engine::Transform& help = *walker.GetTransform().Find("Help");
    EXPECT_GT(help.LocalScale().x, 1.0f) << "the help bubble popped up";
    // With the second already run since the start signal this makes 2.5 s, past the 2 s for which
    // the bubble shows.
    RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(help.LocalScale().x, 0.0f) << "and went after 2 s";

    RunSeconds(10);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(Coins(), 5);
}

TEST_F(BlueCharacterTest, AFriendAtTheLastNodeIsSavedEvenBeforeTheLevelStarts)
{
    // Within 0.1 of D, the node nearest the tower: its path holds one node.
    BlueCharacterMovement& walker = SpawnFriend(NodePosition("D") + engine::Vector3(-0.05f, 0, 0));
    // The Ref turns false once the object is gone, so it can still be asked after the save, when
    // `walker` must no longer be used.
    const engine::Ref<engine::SceneObject> object(walker.GameObject());
    const HealthController& towerHealth = *Tower::Instance()->GetHealthController();
    RunSeconds(0.5f);
    EXPECT_EQ(saved, 1);
    EXPECT_FALSE(object) << "the saved character goes";
    EXPECT_EQ(Coins(), 5);
    EXPECT_TRUE(AnyFireworkPlaying());
    // A friend reaching the tower costs it no health, unlike an attack.
    EXPECT_EQ(towerHealth.CurrentHealth(), towerHealth.MaxHealth());
}

TEST_F(BlueCharacterTest, AFriendIsSavedOrDeadNeverBoth)
{
    // One way to kill a friend. The lambdas below capture nothing, so they convert to plain
    // function pointers; 1000 is far above the friend's 100 health.
    struct Blow {
        const char* name;
        void (*strike)(BlueCharacterMovement& walker);
    };
    const Blow blows[] = {
        {"an attack", [](BlueCharacterMovement& w) { w.GetDamage(1000); }},
        {"a hit", [](BlueCharacterMovement& w) { w.GameObject().GetComponent<Enemy>()->GetDamage(1000); }},
        {"the turtle", [](BlueCharacterMovement& w) { w.GameObject().GetComponent<Enemy>()->GetKilled(); }},
    };
    int died = 0;
    GameSignals::Current().BlueCharacterDiedEvent.Subscribe([&died] { ++died; });
    for (const Blow& blow : blows) {
        SCOPED_TRACE(blow.name);
        // All three blows share one level and one pair of counters, so both go back to zero before
        // each half of the round.
        saved = died = 0;
        // Struck in the frame of its save, while the saved character is still there.
        BlueCharacterMovement& walker = SpawnFriend(NodePosition("D") + engine::Vector3(-0.05f, 0, 0));
        const engine::Ref<engine::SceneObject> object(walker.GameObject());
        bool struck = false;
        // Strikes from inside the saved signal, the moment when both outcomes could be counted.
        // `struck` limits it to the first signal.
        const auto token = GameSignals::Current().BlueCharacterSavedEvent.Subscribe([&] {
            if (!struck && object) blow.strike(walker);
            struck = true;
        });
        RunSeconds(0.5f);
        // The handler refers to locals of this round, so it must go before they do; the next
        // round's save would otherwise call it.
        GameSignals::Current().BlueCharacterSavedEvent.Unsubscribe(token);
        // Without this check the test would also pass if the blow had never landed, since no death
        // would be counted then either.
        EXPECT_TRUE(struck);
        EXPECT_EQ(saved, 1);
        EXPECT_EQ(died, 0) << "a saved character takes no more damage";
        EXPECT_FALSE(object);

        // Killed first, then at the end of its path: dead, not saved.
        saved = died = 0;
        BlueCharacterMovement& doomed = SpawnFriend({-5.5f, 1.2f, 0});
        RunFrames(1);
        blow.strike(doomed);
        ASSERT_EQ(died, 1);
        // Raised by hand, so the end of the path is reported without the dead friend having to
        // walk there.
        doomed.EnterTowerEvent.Raise();
        RunFrames(1);
        EXPECT_EQ(saved, 0) << "a dead character is never saved";
    }
}

TEST_F(BlueCharacterTest, AnAttackKnocksAFriendUpAndOffItsPathAndItWalksOnAfterRecovering)
{
    GameSignals::Current().SetGameStarted(true);
    BlueCharacterMovement& walker = SpawnFriend({-5.5f, 1.2f, 0});
    ASSERT_TRUE(RunUntil(walker, State::FollowPath, 3));
    RunSeconds(0.3f);

    walker.GetDamage(30);
    EXPECT_EQ(Health(walker), 70);
    EXPECT_EQ(walker.State(), State::Detached);
    EXPECT_EQ(walker.GameObject().Layer(), Layers::EnemyRagdoll2);
    EXPECT_NEAR(Body(walker).Velocity().y, 10.0f, 0.5f) << "knocked upwards";
    // No frame runs between the two hits, so the second falls within the invulnerable moment:
    // health stays at 70 instead of dropping to 40.
    walker.GetDamage(30);
    EXPECT_EQ(Health(walker), 70) << "invulnerable for a moment after a hit";

    ASSERT_TRUE(RunUntil(walker, State::FollowPath, 5)) << "it lands, recovers and walks on";
    EXPECT_EQ(walker.GameObject().Layer(), Layers::BlueCharacter);
    EXPECT_GE(walker.PathPositions().size(), 2u);
}

TEST_F(BlueCharacterTest, AThrownEnemyHittingAFriendFollowsTheEnemysRule)
{
    GameSignals::Current().SetGameStarted(true);
    BlueCharacterMovement& walker = SpawnFriend({-5.5f, 1.2f, 0});
    ASSERT_TRUE(RunUntil(walker, State::FollowPath, 3));
    engine::SceneObject& enemyObject = SpawnAt("actors/enemy.json", {0, 3, 0}, level);
    EnemyMovement& enemy = *enemyObject.GetComponent<EnemyMovement>();
    RunFrames(1);
    // State and layer are set by hand to stand for a thrown enemy, and the contact is then passed
    // straight to its handler, so no real collision is needed.
    enemy.SetState(EnemyMovement::MovementState::Detached);
    enemyObject.SetLayer(Layers::EnemyRagdoll);

    enemy.OnContactBegin(ContactWith(walker.GameObject(), {20, 0}));
    const HealthController& enemyHealth = *enemyObject.GetComponent<Enemy>()->GetHealthController();
    EXPECT_EQ(enemyHealth.CurrentHealth(), enemyHealth.MaxHealth() - 20);
    EXPECT_EQ(enemyObject.Layer(), Layers::EnemyRagdoll) << "a friend does not knock the enemy off its path";
    // The one contact costs the enemy 20 and the friend 10 of its 100, although only the enemy's
    // handler was called.
    EXPECT_EQ(Health(walker), 90);
    EXPECT_EQ(walker.State(), State::Detached);
    EXPECT_EQ(walker.GameObject().Layer(), Layers::EnemyRagdoll2);
    EXPECT_GT(Body(walker).Velocity().y, 5.0f) << "thrown upwards";
}

TEST_F(BlueCharacterTest, AFallingFriendHittingAnEnemyOnlyKnocksBothOff)
{
    BlueCharacterMovement& walker = SpawnFriend({-5.5f, 1.2f, 0});
    engine::SceneObject& enemyObject = SpawnAt("actors/enemy.json", {0, 3, 0}, level);
    RunFrames(1);
    walker.SetState(State::FreeFall);

    walker.OnContactBegin(ContactWith(enemyObject, {9, 0}));
    // Relative speed 9 is too soft and 20 below is enough, so the limit lies somewhere between
    // them.
    EXPECT_EQ(walker.State(), State::FreeFall) << "a soft contact does nothing";

    walker.OnContactBegin(ContactWith(enemyObject, {20, 0}));
    EXPECT_EQ(walker.State(), State::Detached);
    EXPECT_EQ(walker.GameObject().Layer(), Layers::EnemyRagdoll2);
    EXPECT_EQ(enemyObject.GetComponent<EnemyMovement>()->State(), EnemyMovement::MovementState::Detached);
    EXPECT_EQ(enemyObject.Layer(), Layers::EnemyRagdoll2);
    // Here neither side loses health, whereas a thrown enemy's contact at the same speed hurts
    // both.
    EXPECT_EQ(Health(walker), 100);
    const HealthController& enemyHealth = *enemyObject.GetComponent<Enemy>()->GetHealthController();
    EXPECT_EQ(enemyHealth.CurrentHealth(), enemyHealth.MaxHealth());
}

TEST_F(BlueCharacterTest, EnemiesChooseAFriendNearerThanTheTowerAsTheirTarget)
{
    BlueCharacterMovement& walker = SpawnFriend({-5.5f, 1.2f, 0});
    engine::SceneObject& enemyObject = SpawnAt("actors/enemy.json", {-1.5f, 1.2f, 0}, level);
    EnemyMovement& enemy = *enemyObject.GetComponent<EnemyMovement>();
    ASSERT_TRUE(RunUntil(walker, State::FollowPath, 3));
    // The same wait of at most 180 frames as RunUntil, written out because that helper takes only
    // friends.
    for (int frame = 0; frame < 180 && enemy.State() != EnemyMovement::MovementState::FollowPath; ++frame) RunFrames(1);
    // Must stop the test when it fails, as back() on an empty path is undefined.
    ASSERT_FALSE(enemy.PathPositions().empty());
    // A is the first node of the path a friend plans from this spawn point, and the friend is
    // still waiting there because the level has not started. A path to the tower would end at D.
    EXPECT_EQ(enemy.PathPositions().back(), NodePosition("A")) << "it walks to the friend, not the tower";
}

}  // namespace

namespace {

// A friend knocked out of the play area (a bot run flung one to x = 200, where it fell for
// good) can never come back: it dies and counts as lost, as an enemy there does.
TEST_F(BlueCharacterTest, AFriendKnockedOutOfThePlayAreaDies)
{
    int died = 0;
    GameSignals::Current().BlueCharacterDiedEvent.Subscribe([&] { ++died; });
    // One place beyond each side, right and left, and one below.
    const engine::Vector3 places[] = {{8.5f, 5, 0}, {-8.5f, 5, 0}, {0, -2.5f, 0}};
    for (const engine::Vector3 place : places) {
        BlueCharacterMovement& walker = SpawnFriend(place);
        // Detached is the state a knock leaves a friend in, so no blow has to carry it out there.
        walker.SetState(State::Detached);
        RunFrames(2);
        EXPECT_TRUE(walker.GameObject().GetComponent<Enemy>()->IsKilled()) << place.x << ", " << place.y;
    }
    // Exactly one death for each of the three places, with the earlier friends given further
    // frames in which a repeated signal would show.
    EXPECT_EQ(died, 3);
    EXPECT_EQ(saved, 0);
}

}  // namespace
